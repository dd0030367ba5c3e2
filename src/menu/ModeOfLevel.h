#pragma once
#include <cstdint>

namespace nr {

// Which mode's records a level button shows.
enum class ModeOfLevel : int32_t { Career = 0, FunMode = 1, Multiplayer = 2 };

}  // namespace nr
