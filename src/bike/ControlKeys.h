#pragma once
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

class Button;

// Desktop keys (and controller buttons) that hold an on-screen button of the same object: while
// any of them is held and the button is showing, the button looks pressed and its press actions
// have run; letting go runs its release actions and then its click actions, as a finger
// lifted over the button would. A button hidden (or made non-interactable) while held only
// releases. So the touch controls and the pause button play from a keyboard or controller and
// the bikes' touch logic stays the same.
class ControlKeys : public Component {
    NR_COMPONENT(ControlKeys, Component);

public:
    std::vector<KeyCode> keys;

    bool held() const { return held_; }

    void Update() override;
    void OnDisable() override;

private:
    void SetHeld(bool value, bool click);
    bool held_ = false;
};

}  // namespace nr
