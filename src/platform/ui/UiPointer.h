#pragma once
#include "platform/math/Vector2.h"

namespace nr {

// What a pointer does this frame. Hover is a mouse with no button held.
enum class PointerPhase { Hover, Began, Moved, Stationary, Ended, Canceled };

// One pointer as the UI event system reads it: the mouse (id -1) or a touch (its finger id,
// 0 and up), in window pixels with the origin at the top left.
struct UiPointer {
    int id = -1;
    Vector2 position;
    PointerPhase phase = PointerPhase::Hover;
    // Wheel movement this frame; +y turns the wheel away from the player.
    Vector2 scrollDelta;
};

}  // namespace nr
