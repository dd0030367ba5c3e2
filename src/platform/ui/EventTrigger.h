#pragma once
#include "platform/object/SceneAction.h"
#include "platform/object/TypeRegistry.h"
#include "platform/ui/UiEventHandler.h"

namespace nr {

// Scene-bound actions on raw pointer events of an element. It takes only the events it has
// actions for, so a trigger with only drag actions leaves clicks to the button above it; on
// the same object as a scroll view both get the drags.
class EventTrigger : public Component, public UiEventHandler {
    NR_COMPONENT(EventTrigger, Component);

public:
    SceneEvent pointerEnter;
    SceneEvent pointerExit;
    SceneEvent pointerDown;
    SceneEvent pointerUp;
    SceneEvent pointerClick;
    SceneEvent beginDrag;
    SceneEvent drag;
    SceneEvent endDrag;
    SceneEvent scroll;

    bool HandlesUiEvent(UiEvent e) const override;
    void OnUiEvent(UiEvent e, PointerEventData& data) override;

private:
    const SceneEvent* For(UiEvent e) const;
};

}  // namespace nr
