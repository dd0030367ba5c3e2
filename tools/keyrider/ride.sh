#!/usr/bin/env bash
# Rides career levels on the keyboard in a real window: tools/keyrider/ride.sh OUTDIR LEVEL...
# LEVEL is the 0-based index the store keeps (Mode_1_SelectedLevel). Each level starts as
# `nitroridge --set Mode_1_SelectedLevel=N --scene 2` does, in a 1280x720 window on an X display
# ($NR_DISPLAY, default :81; Xvfb is started there when nothing answers), and nr_keyrider_x rides
# it through X key events until the level-clear dialogue. One line a level says how it went;
# OUTDIR gets a screenshot in the ride and one at the end, the telemetry and the rider's log.
set -euo pipefail
# shellcheck source=tools/keyrider/common.sh
source "$(dirname "$0")/common.sh"
[ $# -ge 2 ] || { sed -n 2,7p "$0" >&2; exit 2; }
out=$1; shift
mkdir -p "$out"
build
start_display
failed=0
for n in "$@"; do
  dir="$out/level$((n + 1))"
  rm -rf "$dir"; mkdir -p "$dir"
  start_game "$dir/data" "$dir/telemetry.jsonl" --scene 2 --set "Mode_1_SelectedLevel=$n"
  focus_game
  "$rider" --telemetry "$dir/telemetry.jsonl" --timeout "${NR_RIDE_TIMEOUT:-240}" --log "$dir/keys.log" \
    >"$dir/result.txt" &
  rider_pid=$!
  started+=("$rider_pid")
  ( sleep 20; kill -0 "$rider_pid" 2>/dev/null && shot "$dir/riding.png" >/dev/null ) &
  if wait "$rider_pid"; then sleep 1.5; else failed=1; fi
  shot "$dir/end.png" >/dev/null
  echo "$(cat "$dir/result.txt")   [$dir]"
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
done
exit "$failed"
