#pragma once

namespace nr {

// How the brain moves from one virtual camera to the next: at once, or along an eased curve.
enum class CameraBlendStyle { Cut, Linear, EaseInOut, EaseIn, EaseOut };

}  // namespace nr
