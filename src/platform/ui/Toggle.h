#pragma once
#include "platform/object/SceneAction.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiLayoutClient.h"

namespace nr {

class ToggleGroup;

// An on/off switch: a click flips isOn, the graphic (a check mark) shows while it is on, and
// onValueChanged passes the new state. In a group, turning one on turns the others off.
// SetIsOn notifies at once; a plain write of `isOn` is noticed in the toggle's next update.
class Toggle : public Selectable, public UiLayoutClient {
    NR_COMPONENT(Toggle, Selectable);

public:
    bool isOn = true;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    SceneEvent onValueChanged;

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // Scene-bound: flips the state.
    void Flip() { SetIsOn(!isOn); }

    bool HandlesUiEvent(UiEvent e) const override;
    void OnUiEvent(UiEvent e, PointerEventData& data) override;
    void OnUiLayout() override;
    void Start() override;
    void Update() override;

private:
    void Set(bool on, bool notify);
    bool shown_ = true;
    bool started_ = false;
};

}  // namespace nr
