#pragma once
#include "bike/ControlMode.h"

namespace nr {

// Where the endless-highway bike's inputs come from; the same schemes and numbers as the career
// bike's (simple 1, touch 2, tilt 3), so the stored choice means the same in every mode.
using InfiniteControlMode = ControlMode;

}  // namespace nr
