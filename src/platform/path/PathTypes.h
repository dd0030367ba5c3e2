#pragma once

namespace nr {

// Registers waypoint paths and path followers for scene data.
void RegisterPathTypes();

}  // namespace nr
