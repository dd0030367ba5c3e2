#!/usr/bin/env bash
# Headless screenshots of every menu screen: tools/menu_scene/shots.sh OUTDIR [WxH]
# Each screen is reached by clicking through the menu as a player would.
set -euo pipefail
cd "$(dirname "$0")/../.."
out="${1:-/tmp/menu-shots}"; size="${2:-1920x1080}"
mkdir -p "$out"
bin=build/ci/nitroridge; [ -x "$bin" ] || bin=build/release/nitroridge
shot() {  # name seconds clicks...
  local name=$1 secs=$2; shift 2
  local ev="" t=0.5
  for c in "$@"; do
    if [[ $c == key:* ]]; then ev+="{\"t\": $t, \"key\": \"${c#key:}\", \"down\": true}, {\"t\": $t, \"key\": \"${c#key:}\", \"down\": false},"
    else ev+="{\"t\": $t, \"click\": \"$c\"},"; fi
    t=$(python3 -c "print($t + 0.6)")
  done
  echo "{\"events\": [${ev%,}]}" > "$out/$name.json"
  "$bin" --headless --scene 1 --window "$size" --seconds "$secs" --input-script "$out/$name.json" \
    --screenshot "$out/$name.png" >/dev/null 2>&1 || echo "failed: $name"
}
P=Canvas
shot title 2
shot settings 2 $P/PlayScreen/SettingsButton
shot modes 2.5 $P/PlayScreen/PlayButton
shot career 3 $P/PlayScreen/PlayButton $P/ModeSelectionScreen/Cards/Career
shot fun 3 $P/PlayScreen/PlayButton $P/ModeSelectionScreen/Cards/FunMode
shot race 2.5 $P/PlayScreen/PlayButton $P/ModeSelectionScreen/Cards/Race
shot riders 3 $P/PlayScreen/PlayButton $P/ModeSelectionScreen/Cards/Career "$P/LevelSelectionScreen/CareerModeLevels/Viewport/Strip/Page1/Level1"
shot garage 3.5 $P/PlayScreen/GarageButton
shot quit 2 $P/PlayScreen/QuitButton
G=$P/VehicleSelectionScreen
shot garage-cruiser 3.5 $P/PlayScreen/GarageButton $G/NextBike $G/NextBike
shot garage-police 4 $P/PlayScreen/GarageButton $G/PrevBike $G/PrevBike
shot garage-neon 3.5 $P/PlayScreen/GarageButton $G/PrevBike
shot garage-painted 4.5 $P/PlayScreen/GarageButton $G/PaintWheel $G/PaintWheel $G/PaintWheel $G/PaintWheel $G/PaintWheel
echo "$out"
