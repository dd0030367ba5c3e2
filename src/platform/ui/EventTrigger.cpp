/*
 * Turns pointer events on an element into the scene actions set up for them. For() is the single
 * mapping from event to action list, and both the question "do you handle this?" and the delivery
 * go through it, so the two can't disagree. A new event needs a field, a reflected name and a case
 * there.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/object/FieldCodecRefs.h"

namespace nr {

void EventTrigger::Reflect(TypeBuilder<EventTrigger>& t) {
    t.Field("pointerEnter", &EventTrigger::pointerEnter);
    t.Field("pointerExit", &EventTrigger::pointerExit);
    t.Field("pointerDown", &EventTrigger::pointerDown);
    t.Field("pointerUp", &EventTrigger::pointerUp);
    t.Field("pointerClick", &EventTrigger::pointerClick);
    t.Field("beginDrag", &EventTrigger::beginDrag);
    t.Field("drag", &EventTrigger::drag);
    t.Field("endDrag", &EventTrigger::endDrag);
    t.Field("scroll", &EventTrigger::scroll);
}

const SceneEvent* EventTrigger::For(UiEvent e) const {
    switch (e) {
        case UiEvent::PointerEnter:
            return &pointerEnter;
        case UiEvent::PointerExit:
            return &pointerExit;
        case UiEvent::PointerDown:
            return &pointerDown;
        case UiEvent::PointerUp:
            return &pointerUp;
        case UiEvent::PointerClick:
            return &pointerClick;
        case UiEvent::BeginDrag:
            return &beginDrag;
        case UiEvent::Drag:
            return &drag;
        case UiEvent::EndDrag:
            return &endDrag;
        case UiEvent::Scroll:
            return &scroll;
        default:
            return nullptr;
    }
}

// An event without a mapping and a mapped event without actions both answer no.
bool EventTrigger::HandlesUiEvent(UiEvent e) const {
    const SceneEvent* ev = For(e);
    return ev && !ev->empty();
}

// The pointer data is not passed on to the actions.
void EventTrigger::OnUiEvent(UiEvent e, PointerEventData&) {
    if (const SceneEvent* ev = For(e)) ev->Invoke();
}

}  // namespace nr
