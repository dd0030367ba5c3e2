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
    if (value) b->onPress.Invoke();
    else b->onRelease.Invoke();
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
