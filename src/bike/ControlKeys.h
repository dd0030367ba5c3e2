#pragma once
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

class Button;

// Desktop keys (and controller buttons) that hold an on-screen button of the same object: while
// any of them is held and the button is showing, the button's press actions have run; letting
// go (or the button's control set being hidden) runs its release actions. So the touch
// controls play from a keyboard and the bikes' touch logic stays the same.
class ControlKeys : public Component {
    NR_COMPONENT(ControlKeys, Component);

public:
    std::vector<KeyCode> keys;

    bool held() const { return held_; }

    void Update() override;
    void OnDisable() override;

private:
    void SetHeld(bool value);
    bool held_ = false;
};

}  // namespace nr
