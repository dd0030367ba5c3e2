#pragma once
#include <string>

#include "platform/object/ActionArg.h"

namespace nr {

// A scripted call of a component operation: "GameController:GameControllerScript.pauseElements"
// with an optional fixed argument (int, float, bool or text).
struct ScriptCall {
    std::string target;     // object path from a root of the active scene (or a survivor)
    std::string component;  // registered component type name
    std::string method;     // registered operation name
    ActionArg arg;
    int event = -1;  // index in the script's "events" list, for messages
};

}  // namespace nr
