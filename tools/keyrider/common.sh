# Shared by walk.sh and ride.sh: an X display, the game in a window on it, screenshots.
# Sourced, not run. Needs Xvfb, xdotool, xwd and ImageMagick (scripts/deps.sh installs them).

: "${NR_DISPLAY:=:81}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
game="$root/build/release/nitroridge"
rider="$root/build/release/nr_keyrider_x"
export DISPLAY="$NR_DISPLAY"
started=()

build() {
  NR_JOBS="${NR_JOBS:-4}" "$root/scripts/build.sh" release nitroridge nr_keyrider_x >&2
}

cleanup() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# Starts Xvfb on $NR_DISPLAY unless a server already answers there.
start_display() {
  if xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 || xdotool getmouselocation >/dev/null 2>&1; then return; fi
  Xvfb "$DISPLAY" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  started+=($!)
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && return; sleep 0.1; done
  echo "Xvfb did not start on $DISPLAY" >&2
  exit 1
}

# start_game DATADIR TELEMETRY ARGS...: the game in a 1280x720 window, streaming telemetry.
start_game() {
  local data=$1 tel=$2; shift 2
  mkdir -p "$data"
  : > "$tel"
  SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "$game" --data-dir "$data" --window 1280x720 --telemetry "$tel" "$@" \
    >"$data/game.out" 2>&1 &
  game_pid=$!
  started+=("$game_pid")
}

# Gives the game's window the keyboard (no window manager: focus follows the pointer otherwise).
focus_game() {
  local win=""
  for _ in $(seq 100); do
    win=$(xdotool search --pid "$game_pid" 2>/dev/null | tail -1) && [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "no game window" >&2; exit 1; }
  xdotool mousemove 640 360 windowfocus "$win" 2>/dev/null || true
}

shot() {  # shot FILE
  xwd -root -silent -display "$DISPLAY" | /usr/bin/convert xwd:- "$1"
  echo "screenshot $1"
}

# The newest telemetry line's value of a Python expression over it (j), e.g. "j['scene']".
tel() {
  tail -n 4 "$1" 2>/dev/null | python3 -c '
import json, sys
j = None
for raw in reversed(sys.stdin.read().splitlines()):
    try:
        j = json.loads(raw)
        break
    except ValueError:
        continue
try:
    print(eval(sys.argv[1], {"j": j}))
except Exception:
    print("")
' "$2"
}

# wait_for TELEMETRY EXPRESSION SECONDS: until the expression over the newest line is True.
wait_for() {
  local tel_file=$1 expr=$2 secs=$3 i
  for i in $(seq $((secs * 10))); do
    [ "$(tel "$tel_file" "$expr")" = "True" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || { echo "the game exited" >&2; return 1; }
    sleep 0.1
  done
  echo "timed out after ${secs}s waiting for: $expr" >&2
  return 1
}

click() {  # click X Y
  xdotool mousemove "$1" "$2" click 1
}
