#pragma once
#include "platform/object/SceneAction.h"
#include "platform/ui/Selectable.h"

namespace nr {

// A push button. onClick runs when a pointer that went down on the button comes up over it;
// onPress when the first pointer goes down and onRelease when the last one comes up, is lost,
// or the button is hidden or made non-interactable while held (hold controls: throttle,
// brake, steering). Several touches may hold different buttons at once.
class Button : public Selectable {
    NR_COMPONENT(Button, Selectable);

public:
    SceneEvent onClick;
    SceneEvent onPress;
    SceneEvent onRelease;

    bool HandlesUiEvent(UiEvent e) const override;
    void OnUiEvent(UiEvent e, PointerEventData& data) override;

protected:
    void OnPressBegan(PointerEventData& data) override;
    void OnPressEnded() override;
};

}  // namespace nr
