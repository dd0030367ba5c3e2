#pragma once

namespace nr {

// Where a touch is in its life during the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace nr
