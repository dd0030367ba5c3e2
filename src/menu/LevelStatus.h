#pragma once
#include <cstdint>

namespace nr {

// A level button's state; Selected is never assigned by the game.
enum class LevelStatus : int32_t { Locked = 0, Unlocked = 1, Selected = 2 };

}  // namespace nr
