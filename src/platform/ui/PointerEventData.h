#pragma once
#include "platform/math/Vector2.h"
#include "platform/object/Ref.h"

namespace nr {

class GameObject;

// What a UI event handler learns about the pointer behind an event. Positions are window
// pixels, origin top left.
struct PointerEventData {
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;          // movement since this pointer's previous frame
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;
    Ref<GameObject> pointerEnter;  // the element under the pointer
    Ref<GameObject> pointerPress;  // the element that took the press
    Ref<GameObject> pointerDrag;   // the element that takes drags
    bool dragging = false;
    bool eligibleForClick = false;
    // A handler may clear this in InitializePotentialDrag to drag from the first movement.
    bool useDragThreshold = true;
    // A scripted press (input script), not a real pointer.
    bool scripted = false;
};

}  // namespace nr
