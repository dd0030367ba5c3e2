#include "bike/ControlKeys.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace nr {

void ControlKeys::Reflect(TypeBuilder<ControlKeys>& t) { t.Field("keys", &ControlKeys::keys); }

void ControlKeys::SetHeld(bool value) {
    if (held_ == value) return;
    held_ = value;
    Button* b = GetComponent<Button>();
    if (!b) return;
    if (value) {
        b->onPress.Invoke();
        return;
    }
    // A release while the scene is being torn down skips the controls already gone.
    for (const SceneAction& a : b->onRelease.actions)
        if (a.target) a.Invoke();
    for (const auto& fn : b->onRelease.listeners) fn();
}

void ControlKeys::Update() {
    bool any = false;
    for (KeyCode k : keys)
        if (Input::GetKey(k)) any = true;
    Button* b = GetComponent<Button>();
    SetHeld(any && b && b->isActiveAndEnabled() && b->IsInteractable());
}

void ControlKeys::OnDisable() { SetHeld(false); }

}  // namespace nr
