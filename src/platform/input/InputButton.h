#pragma once
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"

namespace nr {

// A named virtual button ("Jump"): held while any of its keys is held.
struct InputButton {
    std::string name;
    std::vector<KeyCode> keys;

    // State, updated once per frame by InputState.
    bool held = false;
    bool down = false;
    bool up = false;
};

}  // namespace nr
