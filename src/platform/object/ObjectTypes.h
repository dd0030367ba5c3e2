#pragma once

namespace nr {
// Registers the object module's own component types (Transform).
void RegisterObjectTypes();
}  // namespace nr
