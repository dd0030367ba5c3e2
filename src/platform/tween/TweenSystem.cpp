/*
 * Holds a world's tweens in one list and advances them once per frame. Add stamps each newcomer
 * with its frame, and Animate uses the stamp to hold it back, then sweeps out dead tweens and
 * those a sequence has taken over. Operations by target or id work on copies of the list, because
 * the calls they make can run callbacks that add tweens.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/object/Object.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"

namespace nr {

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() {
    // Tweens hold setters into objects of this world: nothing may run after it is gone.
    for (auto& t : tweens_) t->KillQuietly();
}

TweenSystem* TweenSystem::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<TweenSystem>() : nullptr;
}

void TweenSystem::Add(const TweenPtr& tween) {
    if (!tween) return;
    World* w = World::Current();
    // Inside a frame the stamp makes Animate skip the tween until the next one. Outside a frame,
    // -1 matches no frame count, so the first Animate moves it.
    tween->createdFrame_ = w && w->inFrame() ? Time::frameCount : -1;
    tweens_.push_back(tween);
}

void TweenSystem::Animate(float) {
    // Index loop: callbacks may add tweens; those wait for the next frame.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy of the pointer, not a reference: a callback that adds a tween can reallocate the
        // vector while this one is advancing.
        TweenPtr t = tweens_[i];
        if (!t->active_ || t->owner_) continue;
        if (t->createdFrame_ == Time::frameCount) continue;
        // The clock is chosen per tween, which is why the dt parameter goes unused.
        t->Advance(t->unscaled_ ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    // Removal waits until the loop is over so that indices stay valid during it. Tweens with an
    // owner leave the list because their sequence advances them.
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return !t->active_ || t->owner_; }),
        tweens_.end());
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (auto& t : tweens_)
        if (t->active_ && !t->owner_) ++n;
    return n;
}

// Tweens that never had a target are left out, even when the search is for null.
std::vector<TweenPtr> TweenSystem::TweensOf(const Object* target) const {
    std::vector<TweenPtr> out;
    for (auto& t : tweens_)
        if (t->active_ && !t->owner_ && t->hasTarget_ && t->target() == target) out.push_back(t);
    return out;
}

std::vector<TweenPtr> TweenSystem::TweensWithId(const std::string& tweenId) const {
    std::vector<TweenPtr> out;
    for (auto& t : tweens_)
        if (t->active_ && !t->owner_ && t->id_ == tweenId) out.push_back(t);
    return out;
}

// TweensOf returns its own vector, so `fn` may kill tweens or cause new ones to be added without
// disturbing the loop. The count is of tweens matched before the first call.
template <class Fn>
int TweenSystem::ForTarget(const Object* target, Fn&& fn) {
    int n = 0;
    for (auto& t : TweensOf(target)) {
        fn(*t);
        ++n;
    }
    return n;
}

int TweenSystem::Kill(const Object* target, bool complete) {
    return ForTarget(target, [complete](Tween& t) { t.Kill(complete); });
}

int TweenSystem::KillById(const std::string& tweenId, bool complete) {
    auto list = TweensWithId(tweenId);
    for (auto& t : list) t->Kill(complete);
    return static_cast<int>(list.size());
}

int TweenSystem::Complete(const Object* target) {
    return ForTarget(target, [](Tween& t) { t.Complete(); });
}
int TweenSystem::Pause(const Object* target) {
    return ForTarget(target, [](Tween& t) { t.Pause(); });
}
int TweenSystem::Play(const Object* target) {
    return ForTarget(target, [](Tween& t) { t.Play(); });
}
int TweenSystem::Restart(const Object* target) {
    return ForTarget(target, [](Tween& t) { t.Restart(); });
}
int TweenSystem::Rewind(const Object* target) {
    return ForTarget(target, [](Tween& t) { t.Rewind(); });
}

// Works from a snapshot: tweens added by callbacks along the way are not killed. Killed entries
// stay in `tweens_` until the next Animate sweeps them out.
void TweenSystem::KillAll(bool complete) {
    auto list = tweens_;
    for (auto& t : list)
        if (!t->owner_) t->Kill(complete);
}

}  // namespace nr
