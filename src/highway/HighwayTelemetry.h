#pragma once
#include <nlohmann/json.hpp>

namespace nr {

// Adds the endless highway's state to a telemetry line (`--telemetry`), when scene 4 runs:
// what the HUD shows (score, score to beat, lives, the screens up, the revive button's caption),
// the bike (speed, position across the road) and the traffic ahead by lane, for a rider driving
// the windowed game from outside.
void WriteHighwayTelemetry(nlohmann::json& line);

}  // namespace nr
