#pragma once

namespace nr {
// Registers the main menu, level and mode pickers, header, garage and rider picker components.
void RegisterMenuTypes();
}  // namespace nr
