#!/usr/bin/env bash
# Headless screenshots of every menu screen: tools/menu_scene/shots.sh OUTDIR [WxH]
# Each screen is reached by clicking through the menu as a player would.
set -euo pipefail
cd "$(dirname "$0")/../.."
out="${1:-/tmp/menu-shots}"; size="${2:-1920x1080}"
mkdir -p "$out"
bin=build/ci/nitroridge; [ -x "$bin" ] || bin=build/release/nitroridge
shot() {  # name seconds clicks... (set:KEY=VALUE seeds the store, key:NAME presses a key)
  local name=$1 secs=$2; shift 2
  local ev="" t=0.5 sets=()
  for c in "$@"; do
    if [[ $c == set:* ]]; then sets+=(--set "${c#set:}"); continue; fi
    if [[ $c == key:* ]]; then ev+="{\"t\": $t, \"key\": \"${c#key:}\", \"down\": true}, {\"t\": $t, \"key\": \"${c#key:}\", \"down\": false},"
    else ev+="{\"t\": $t, \"click\": \"$c\"},"; fi
    t=$(python3 -c "print($t + 0.6)")
  done
  echo "{\"events\": [${ev%,}]}" > "$out/$name.json"
  "$bin" --headless --scene 1 --window "$size" --seconds "$secs" --input-script "$out/$name.json" "${sets[@]}" \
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
# A returning player with cash, three parts of the cruiser and the supermoto owned.
S="set:HasFirstTimeKey=1 set:HidePrivacyPanelNow=1 set:ShowProfilePanel=1 set:Cash=190000 set:Vehicle_0_Progress=5
set:Character_0=1 set:Character_1=1 set:Character_2=1 set:Mode_1_Level_0_Unlocked=1 set:Vehicle_2_Progress=3 set:Vehicle_4=1"
# shellcheck disable=SC2086
shot garage-parts 4 $S $P/PlayScreen/GarageButton $G/NextBike $G/NextBike
# shellcheck disable=SC2086
shot garage-supermoto-painted 5 $S $P/PlayScreen/GarageButton $G/NextBike $G/NextBike $G/NextBike $G/NextBike \
  $G/PaintWheel $G/PaintWheel $G/PaintWheel
# shellcheck disable=SC2086
shot garage-chopper 4 $S $P/PlayScreen/GarageButton $G/PrevBike $G/PrevBike $G/PrevBike
echo "$out"
