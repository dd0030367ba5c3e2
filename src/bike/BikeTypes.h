#pragma once

namespace nr {
// Registers the bike module's component types (driving model, chase camera, HUD).
void RegisterBikeTypes();
}  // namespace nr
