#pragma once
#include <nlohmann/json.hpp>

namespace nr {

// What a career level adds to a --telemetry line, under "career" (only while the career scene
// runs): the level index, the controller's state and timer, the respawns since the scene loaded,
// and the bike's pose in the level's own frame (the frame its track layout is laid out in), its
// speed on the HUD's scale and whether it is on its wheels.
void WriteCareerTelemetry(nlohmann::json& line);

}  // namespace nr
