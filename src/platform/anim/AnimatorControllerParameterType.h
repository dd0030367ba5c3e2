#pragma once

namespace nr {

// The kinds of animation controller parameters. A trigger is a bool that the transition using
// it clears.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

}  // namespace nr
