/*
 * Turns pointer clicks into onClick, and the press hooks inherited from Selectable into onPress
 * and onRelease.
 */
#include "platform/ui/Button.h"

#include "platform/object/FieldCodecRefs.h"

namespace nr {

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick);
    t.Field("onPress", &Button::onPress);
    t.Field("onRelease", &Button::onRelease);
}

bool Button::HandlesUiEvent(UiEvent e) const { return e == UiEvent::PointerClick || Selectable::HandlesUiEvent(e); }

void Button::OnUiEvent(UiEvent e, PointerEventData& data) {
    if (e == UiEvent::PointerClick) {
        // Checked at click time, since a handler may have disabled the button during the press.
        // Clicks are not passed on to Selectable.
        if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
        return;
    }
    Selectable::OnUiEvent(e, data);
}

void Button::OnPressBegan(PointerEventData&) { onPress.Invoke(); }
void Button::OnPressEnded() { onRelease.Invoke(); }

}  // namespace nr
