#pragma once
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/BlendTree.h"

namespace nr {

// A state of an animation controller: it plays one clip, or a blend tree when `blend` has
// children. `speed` scales its playing time.
struct AnimatorState {
    std::string name;
    AnimationClipRef clip;
    BlendTree blend;
    float speed = 1.0f;

    bool IsBlend() const { return !blend.children.empty(); }
};

}  // namespace nr
