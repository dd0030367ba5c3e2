#pragma once
#include <string>

#include "platform/object/ActionArg.h"

namespace nr {

class GameObject;

// Calls a registered operation by name on whichever components of an object have it, for
// parts the bike drives without depending on their modules (the rider set-up, HUD tweens).
struct SceneCalls {
    // Returns how many components took the call; a null object takes none.
    static int Broadcast(GameObject* target, const std::string& method, const ActionArg& arg = {});
};

}  // namespace nr
