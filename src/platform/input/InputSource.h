#pragma once

namespace nr {

// Who reported a touch: a touch screen, the mouse acting as a finger, or the input script.
enum class InputSource { Device, Mouse, Script };

}  // namespace nr
