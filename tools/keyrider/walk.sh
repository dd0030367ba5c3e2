#!/usr/bin/env bash
# The career's first steps as a player takes them, in a real window with mouse and keyboard:
#   tools/keyrider/walk.sh [OUTDIR]      (default /tmp/keywalk)
# A fresh save, the game from its first screen in a 1280x720 window on an X display
# ($NR_DISPLAY, default :81; Xvfb is started there when nothing answers). Clicks go through
# xdotool at the screen positions below; level 1 is ridden by nr_keyrider_x through X key
# events; at the level-clear dialogue NEXT is clicked and the walk ends once level 2 is in play.
# Every step leaves a screenshot in OUTDIR (01-*.png ...); the last lines say what happened.
set -euo pipefail
# shellcheck source=tools/keyrider/common.sh
source "$(dirname "$0")/common.sh"
out="${1:-/tmp/keywalk}"
rm -rf "$out"; mkdir -p "$out"
tel_file="$out/telemetry.jsonl"
build
start_display
start_game "$out/data" "$tel_file"
focus_game

step() {  # step NAME: a screenshot of where the walk is
  sleep "${2:-1.5}"
  shot "$out/$1.png"
}
in_scene() { echo "j is not None and j.get('scene') == $1"; }
career() { echo "j is not None and 'career' in j and $1"; }

# Positions on the 1280x720 screen (the canvas is the 1920x1080 reference scaled by 2/3).
wait_for "$tel_file" "$(in_scene 1)" 60
step 01-menu-first-run 3
click 640 545        # first run: SAVE the profile
step 02-title
click 1025 548       # PLAY
step 03-modes
click 205 400        # the CAREER card
step 04-levels
click 490 523        # page 1 of the levels (the picker opens on it for a fresh profile)
step 05-levels-page1
click 248 320        # level 1
step 06-rider
click 1060 555       # NEXT past the rider
step 07-garage
click 1060 555       # RIDE
wait_for "$tel_file" "$(career "j['career']['level'] == 0")" 60
xdotool mousemove 1270 710   # out of the way of the HUD's buttons; the window keeps the keyboard
focus_game
"$rider" --telemetry "$tel_file" --timeout 240 --log "$out/keys.log" >"$out/ride.txt" &
rider_pid=$!
started+=("$rider_pid")
step 08-level1-start 2
( sleep 15; kill -0 "$rider_pid" 2>/dev/null && shot "$out/09-level1-riding.png" >/dev/null ) &
ride_ok=0
wait "$rider_pid" && ride_ok=1
step 10-level-clear 2.5
next_ok=0
if [ "$ride_ok" = 1 ]; then
  click 946 572      # NEXT on the level-clear dialogue (HOME is the round button left of it)
  # Level 2 in the career scene, or back in the menu (scene 1) when the click missed.
  wait_for "$tel_file" "j is not None and (j.get('scene') == 1 or ($(career "j['career']['level'] == 1")))" 60 || true
  [ "$(tel "$tel_file" "j['career']['level'] == 1")" = True ] && next_ok=1
  step 11-level2 5
fi
echo "----"
cat "$out/ride.txt"
if [ "$next_ok" = 1 ]; then
  echo "NEXT: level 2 loaded ($(tel "$tel_file" "j['career']['state']"))"
else
  echo "NEXT: level 2 did not load"
fi
echo "screenshots: $out"
[ "$ride_ok" = 1 ] && [ "$next_ok" = 1 ]
