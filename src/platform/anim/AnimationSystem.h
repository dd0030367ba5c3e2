#pragma once
#include <vector>

#include "platform/object/WorldSystem.h"

namespace nr {

class Animator;
class Animation;

// The per-frame animation pass, after the timed calls and before LateUpdate: every enabled
// Animator runs its state machine, writes its pose and its IK (with OnAnimatorIK on its
// object's components), then every playing legacy Animation writes its clips. Game time.
class AnimationSystem : public WorldSystem {
public:
    // The animation system of the current world, or null; Ensure adds one if it has none.
    static AnimationSystem* Current();
    static AnimationSystem* Ensure();

    void Animate(float dt) override;
    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(Animation* a);
    void Remove(Animation* a);
    int animatorCount() const { return static_cast<int>(animators_.size()); }

private:
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
};

}  // namespace nr
