#pragma once

namespace nr {

// Registers every UI component type (canvas, layout, graphics, controls) with the type
// registry. The app and the test fixture call it once at start-up.
void RegisterUiTypes();

}  // namespace nr
