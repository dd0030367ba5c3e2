#!/usr/bin/env python3
"""Rides the endless highway of the windowed game on its keyboard, as a player at a desktop does:
Left and Right held to change lanes, Left Shift for the boost, Down to brake (the throttle is
open). It reads the game's --telemetry stream (the "highway" record) for what a player sees:
the bike's place across the road and the cars ahead in each lane. Keys go to the X display in
$DISPLAY through xdotool.

    tools/highway/keyride.py --telemetry PATH [--seconds S] [--until riding|failed] [--log PATH]
                             [--careless P]

--careless P: each second, with probability P, the rider stops looking for a while (and so meets
the traffic), to bring crashes on. Ends after S seconds or when --until holds; prints one line
with the score, crashes and lane changes.
"""
import argparse
import json
import random
import subprocess
import sys
import time

LANES = [-6.0, -2.0, 2.0, 6.0]


def newest(path):
    try:
        with open(path, "rb") as f:
            f.seek(0, 2)
            size = f.tell()
            f.seek(max(0, size - 8192))
            lines = f.read().decode("utf-8", "replace").splitlines()
    except OSError:
        return None
    for raw in reversed(lines):
        try:
            return json.loads(raw)
        except ValueError:
            continue
    return None


class Keys:
    def __init__(self, log):
        self.down = set()
        self.log = log

    def set(self, key, on):
        if on == (key in self.down):
            return
        subprocess.run(["xdotool", "keydown" if on else "keyup", key], check=False)
        (self.down.add if on else self.down.discard)(key)
        self.log.write("%.2f %s %s\n" % (time.time(), "down" if on else "up", key))

    def release_all(self):
        for k in list(self.down):
            self.set(k, False)


def lane_of(z):
    return min(range(4), key=lambda i: abs(LANES[i] - z))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--telemetry", required=True)
    ap.add_argument("--seconds", type=float, default=120)
    ap.add_argument("--until", choices=["failed", "riding", "none"], default="none")
    ap.add_argument("--log", default="/dev/null")
    ap.add_argument("--careless", type=float, default=0.0)
    ap.add_argument("--seed", type=int, default=7)
    a = ap.parse_args()
    random.seed(a.seed)
    log = open(a.log, "a")
    keys = Keys(log)
    start = time.time()
    target = None
    changes = 0
    blind_until = 0.0
    last_blind_roll = start
    h = {}
    try:
        while time.time() - start < a.seconds:
            j = newest(a.telemetry)
            h = (j or {}).get("highway") or {}
            if a.until == "failed" and h.get("failed"):
                break
            if a.until == "riding" and h.get("riding") and not h.get("crashed"):
                break
            now = time.time()
            if not h.get("riding") or h.get("crashed") or "z" not in h:
                keys.release_all()
                target = None
                time.sleep(0.1)
                continue
            if now - last_blind_roll > 1.0:
                last_blind_roll = now
                if random.random() < a.careless:
                    blind_until = now + random.uniform(2.0, 5.0)
                    log.write("%.2f not looking\n" % now)
            z = h["z"]
            ahead = h.get("carsAhead", [-1] * 4)
            room = [120.0 if d < 0 else d for d in ahead]
            here = lane_of(z)
            if now < blind_until:
                # Not looking: hold the lane it is in, boost on.
                target = LANES[here] if target is None else target
                keys.set("shift", True)
            else:
                if target is None:
                    target = LANES[here]
                cur = lane_of(target)
                if room[cur] < 60:
                    # The neighbour lane with clearly more room, unless a car is right beside.
                    near = [n for n in (cur - 1, cur + 1) if 0 <= n < 4 and room[n] > room[cur] + 10
                            and not (-8 < ahead[n] < 6)]
                    if near:
                        best = max(near, key=lambda n: room[n])
                        target = LANES[best]
                        changes += 1
                        log.write("%.2f lane %d -> %d (room %s)\n" % (now, cur, best, room))
                keys.set("shift", room[lane_of(target)] > 80)
            # Brake behind a car too close to get round.
            keys.set("Down", now >= blind_until and room[lane_of(target)] < 30)
            # Let go a little before the lane: the steering's return carries the bike on.
            dz = target - z
            keys.set("Right", dz > 1.0)
            keys.set("Left", dz < -1.0)
            time.sleep(0.05)
    finally:
        keys.release_all()
    print("ride: %.0f s, score %s, crashes %s, lives shown %s, lane changes %d, failed %s" % (
        time.time() - start, h.get("score"), h.get("crashCount"), h.get("livesShown"), changes, h.get("failed")))


if __name__ == "__main__":
    sys.exit(main())
