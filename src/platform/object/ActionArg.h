#pragma once
#include <string>
#include <variant>

#include "platform/object/Ref.h"

namespace nr {

class GameObject;

// The fixed argument of a scene-bound action: none, int, float, bool, text or an object.
using ActionArg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

}  // namespace nr
