#pragma once

namespace nr {

// Registers the input module's data names (key codes, so component fields of type KeyCode read
// "LeftShift" or "Mouse0" in scene data). Call once at start-up.
void RegisterInputTypes();

}  // namespace nr
