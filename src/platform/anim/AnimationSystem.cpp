/*
 * Holds the animators and legacy animations of a world and steps them once per pass, animators
 * first. Components enter and leave the lists themselves, as Animator does when enabled, disabled
 * or destroyed. The lists own nothing, so an entry must be removed before its object goes away.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <memory>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"

namespace nr {

AnimationSystem* AnimationSystem::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<AnimationSystem>() : nullptr;
}

AnimationSystem* AnimationSystem::Ensure() {
    if (AnimationSystem* s = Current()) return s;
    World* w = World::Current();
    return w ? w->AddSystem(std::make_unique<AnimationSystem>()) : nullptr;
}

template <class T>
static void AddOnce(std::vector<T*>& list, T* a) {
    if (a && std::find(list.begin(), list.end(), a) == list.end()) list.push_back(a);
}

void AnimationSystem::Add(Animator* a) { AddOnce(animators_, a); }
void AnimationSystem::Add(Animation* a) { AddOnce(animations_, a); }
void AnimationSystem::Remove(Animator* a) { std::erase(animators_, a); }
void AnimationSystem::Remove(Animation* a) { std::erase(animations_, a); }

void AnimationSystem::Animate(float) {
    float dt = Time::deltaTime;
    // Copies: IK and event handlers may switch animators on or off.
    std::vector<Animator*> animators = animators_;
    // The live list is searched before the pointer is used, since an earlier handler may have
    // removed that entry. Entries added during the loop wait for the next pass.
    for (Animator* a : animators)
        if (std::find(animators_.begin(), animators_.end(), a) != animators_.end() && a->isActiveAndEnabled())
            a->Animate(dt);
    std::vector<Animation*> animations = animations_;
    for (Animation* a : animations)
        if (std::find(animations_.begin(), animations_.end(), a) != animations_.end() && a->isActiveAndEnabled())
            a->Animate(dt);
}

}  // namespace nr
