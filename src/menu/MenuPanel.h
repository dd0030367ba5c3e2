#pragma once

#include "platform/object/TypeRegistry.h"

namespace nr {

// Scene-bound show and hide for a pop-up panel (quit confirmation, messages, profile).
class MenuPanel : public Component {
    NR_COMPONENT(MenuPanel, Component);

public:
    void Show();
    void Hide();
};

}  // namespace nr
