#pragma once

namespace nr {
// Registers every component type of the game's subsystems (idempotent).
void RegisterGameTypes();
}  // namespace nr
