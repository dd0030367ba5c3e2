#!/usr/bin/env python3
"""Prints the speed at which the career autopilot leaves the lip of each nitro gap (the last five
levels), for the table in docs/career.md:

    python3 tools/career_scene/lip_speeds.py [GAME] [TRIES]

GAME is the game binary (default build/ci/nitroridge). Each level is ridden headless with
`--autopilot --trace lookAtDest.Target --telemetry`; a try is the first take-off of more than
0.4 s in the air after the guide arrow moved on from the checkpoint before the gap (or after a
respawn there), and its speed is the HUD's speed on the last frame with a wheel down. A try is
"short" when the bike is respawned before it lands. For the throttle alone, build GAME with the
autopilot's `useNitro` false and ask for more tries (each respawn at the checkpoint is one).
"""
import json
import os
import subprocess
import sys
import tempfile

# Store index, checkpoint (1-based) before the nitro gap.
PLACES = [(15, 2), (16, 2), (17, 2), (18, 2), (19, 3)]


def tries(game, level, before, count):
    with tempfile.TemporaryDirectory() as tmp:
        report, tel = os.path.join(tmp, "r.json"), os.path.join(tmp, "t.jsonl")
        subprocess.run([game, "--headless", "--scene", "2", "--set", f"Mode_1_SelectedLevel={level}",
                        "--autopilot", "--seconds", "110", "--trace", "lookAtDest.Target",
                        "--telemetry", tel, "--report", report],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        targets = json.load(open(report))["trace"]["lookAtDest.Target"]
        rows = [json.loads(line) for line in open(tel)]
    start = next(t for t, v in targets if v.rsplit("/", 1)[-1] in (f"CP{before + 1}", "Finish"))
    rows = [r for r in rows if r["t"] >= start and r["career"].get("bike")]
    found, armed, respawns = [], True, rows[0]["career"]["respawns"]
    for i in range(len(rows) - 1):
        if len(found) >= count:
            break
        here = rows[i]["career"]
        if here["respawns"] != respawns:
            respawns, armed = here["respawns"], True
        if not (armed and here["bike"]["grounded"] and not rows[i + 1]["career"]["bike"]["grounded"]):
            continue
        j = i + 1
        while (j < len(rows) and not rows[j]["career"]["bike"]["grounded"]
               and rows[j]["career"]["respawns"] == here["respawns"]):
            j += 1
        if rows[min(j, len(rows) - 1)]["t"] - rows[i]["t"] <= 0.4:
            continue
        short = j < len(rows) and rows[j]["career"]["respawns"] != here["respawns"]
        found.append((here["bike"]["speed"], short))
        armed = False
    return found


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else "build/ci/nitroridge"
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    for level, before in PLACES:
        found = tries(game, level, before, count)
        text = ", ".join(f"{v:.0f}{' short' if s else ''}" for v, s in found)
        print(f"level {level + 1} (checkpoint {before} before): {text}")


if __name__ == "__main__":
    main()
