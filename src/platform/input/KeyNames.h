#pragma once
#include <string>

#include "platform/input/KeyCode.h"

namespace nr {

// Names of keys as scripts, data and game code write them. SDL's key names ("Up", "Left Shift",
// "Return", "PageUp", "A", "1"), the enumerator names ("UpArrow", "LeftShift", "Alpha1") and
// the lower-case spaced forms ("left shift", "page up", "joystick button 2", "mouse 0") all
// match; case, spaces and underscores are ignored. "Back" and "AC Back" name the back key
// (Escape).
struct KeyNames {
    // The key with that name, or KeyCode::None.
    static KeyCode FromName(const std::string& name);
    // SDL's name where SDL has one ("Left Shift"), else the enumerator name ("Mouse0").
    static std::string Name(KeyCode key);
    // The enumerator name ("LeftShift"), as scene data writes key-code fields.
    static const char* EnumName(KeyCode key);
};

}  // namespace nr
