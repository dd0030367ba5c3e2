#pragma once

namespace nr {

// The bend hints of the four limbs (knees and elbows), in the order of AvatarIKGoal.
enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };

}  // namespace nr
