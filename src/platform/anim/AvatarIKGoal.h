#pragma once

namespace nr {

// The four limb goals of an animated humanoid.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

}  // namespace nr
