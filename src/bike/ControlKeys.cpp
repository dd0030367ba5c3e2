#include "bike/ControlKeys.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace nr {

void ControlKeys::Reflect(TypeBuilder<ControlKeys>& t) { t.Field("keys", &ControlKeys::keys); }

void ControlKeys::SetHeld(bool value, bool click) {
    if (held_ == value) return;
    held_ = value;
    Button* b = GetComponent<Button>();
    if (!b) return;
    b->SetKeyHeld(value);
    if (value) {
        b->onPress.Invoke();
        return;
    }
    // A release while the scene is being torn down skips the controls already gone.
    for (const SceneAction& a : b->onRelease.actions)
        if (a.target) a.Invoke();
    for (const auto& fn : b->onRelease.listeners) fn();
    if (click) b->onClick.Invoke();
}

void ControlKeys::Update() {
    bool any = false;
    for (KeyCode k : keys)
        if (Input::GetKey(k)) any = true;
    Button* b = GetComponent<Button>();
    bool usable = b && b->isActiveAndEnabled() && b->IsInteractable();
    // Only a key let go over a usable button clicks it; a button hidden under the key releases.
    SetHeld(any && usable, usable);
}

void ControlKeys::OnDisable() { SetHeld(false, false); }

}  // namespace nr
