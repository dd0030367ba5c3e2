#pragma once
#include <cstdint>

namespace nr {

// Where the garage camera takes its drag input from; AUTOMATIC uses touches (the mouse acts as
// a finger on desktop).
enum class InputType : int32_t { AUTOMATIC = 0, MOUSE = 1, TOUCH = 2 };

}  // namespace nr
