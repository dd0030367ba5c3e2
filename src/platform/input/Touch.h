#pragma once
#include "platform/input/TouchPhase.h"
#include "platform/math/Vector2.h"

namespace nr {

// One finger on the screen during the current frame. Positions are window pixels with the
// origin at the bottom-left corner and y up, like Input::mousePosition.
struct Touch {
    // Stable for the life of the touch; the smallest free number when it began (so the first
    // finger is 0).
    int fingerId = 0;
    Vector2 position;
    // Where the touch began.
    Vector2 rawPosition;
    // Movement since the previous frame, in pixels.
    Vector2 deltaPosition;
    // Seconds between the touch's last two changes (0 on Began).
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    float pressure = 1.0f;
    // Made by the left mouse button acting as a finger (desktop), not by a touch screen.
    bool fromMouse = false;
};

}  // namespace nr
