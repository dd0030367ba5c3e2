#pragma once
#include <string>

#include "platform/input/KeyCode.h"
#include "platform/input/ScriptCall.h"
#include "platform/input/TouchPhase.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace nr {

// One entry of an input script's timeline; which members matter depends on `kind`.
struct InputScriptEvent {
    enum class Kind { Key, Axis, Tilt, Touch, Click, Press, Release, Call, Text };

    double t = 0;   // seconds since the first frame
    int index = 0;  // position in the file's "events" list, for messages
    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;
    bool down = false;
    std::string name;  // axis name, or the object path of click / press / release
    float value = 0;   // axis value
    Vector3 tilt;      // gravity in g, as Input::acceleration
    int touchId = 0;
    TouchPhase phase = TouchPhase::Began;
    bool hasPos = false;
    Vector2 pos;       // reference-canvas pixels (1920×1080), origin bottom-left, y up
    std::string text;  // typed text
    ScriptCall call;
};

}  // namespace nr
