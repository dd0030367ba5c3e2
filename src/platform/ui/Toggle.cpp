/*
 * Keeps a switch's public isOn in step with shown_, the last state that was applied. Clicks, Flip,
 * the setters and direct writes noticed by Update all end in Set, which consults the group and
 * raises the event.
 */
#include "platform/ui/Toggle.h"

#include "platform/object/FieldCodecRefs.h"
#include "platform/ui/ToggleGroup.h"

namespace nr {

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn);
    t.Field("graphic", &Toggle::graphic);
    t.Field("group", &Toggle::group);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Method("SetIsOn", &Toggle::SetIsOn);
    t.Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
    t.Method("Flip", &Toggle::Flip);
}

void Toggle::Set(bool on, bool notify) {
    // Both must match: after a direct write isOn already equals `on`, but the change has not been
    // applied yet.
    if (on == shown_ && on == isOn) return;
    if (!on && group && !group->allowSwitchOff && group->ActiveToggle() == this && started_) {
        // The last toggle on in a group that needs one stays on.
        isOn = true;
        return;
    }
    isOn = on;
    shown_ = on;
    // The others go off before this toggle's own event, so its listeners see the group already
    // switched.
    if (on && group) group->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(ActionArg(on));
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Start() {
    Selectable::Start();
    // Adopting the initial state here keeps it from being reported as a change.
    shown_ = isOn;
    started_ = true;
}

void Toggle::Update() {
    Selectable::Update();
    if (started_ && isOn != shown_) Set(isOn, true);
}

bool Toggle::HandlesUiEvent(UiEvent e) const { return e == UiEvent::PointerClick || Selectable::HandlesUiEvent(e); }

void Toggle::OnUiEvent(UiEvent e, PointerEventData& data) {
    if (e == UiEvent::PointerClick) {
        if (IsInteractable() && isActiveAndEnabled()) SetIsOn(!isOn);
        // A click ends here even when the toggle is not interactable.
        return;
    }
    Selectable::OnUiEvent(e, data);
}

void Toggle::OnUiLayout() {
    if (graphic && static_cast<bool>(graphic->enabled) != isOn) graphic->enabled = isOn;
}

}  // namespace nr
