// World: the frame loop and its phases, in the order docs/architecture.md gives.
#include "platform/object/World.h"

#include <algorithm>

#include "platform/object/ProjectSettings.h"
#include "platform/object/SceneManager.h"
#include "platform/object/Time.h"

namespace nr {

// phaseSlot_[p] is -1 when the component is in neither list of phase p, -2 while it waits in
// joining, and otherwise its index in items. Joining from -1 alone makes a repeated call harmless.
void World::JoinPhases(Component* c) {
    for (int p = 0; p < 3; ++p)
        if ((c->phases_ & (1u << p)) && c->phaseSlot_[p] == -1) {
            phaseLists_[p].joining.push_back(c);
            c->phaseSlot_[p] = -2;
        }
}

void World::LeavePhases(Component* c) {
    for (int p = 0; p < 3; ++p) {
        PhaseList& list = phaseLists_[p];
        int32_t slot = c->phaseSlot_[p];
        if (slot >= 0) {
            // Nulled rather than erased, so the slots of the components after it stay valid and
            // leaving costs O(1).
            list.items[static_cast<size_t>(slot)] = nullptr;
            ++list.holes;
        } else if (slot == -2) {
            list.joining.erase(std::remove(list.joining.begin(), list.joining.end(), c), list.joining.end());
        }
        c->phaseSlot_[p] = -1;
    }
    // A running pass holds raw pointers in its snapshot. Recording the address lets ForEachInPhase
    // skip the component without touching freed memory.
    if (passDepth_ > 0) freedInPass_.insert(c);
}

void World::MergePhases(PhaseList& list, int phase) {
    // Rebuilds when something has joined or more than a quarter of the slots are holes: with 100
    // items, 25 holes are left alone and 26 cause a rebuild.
    if (list.joining.empty() && list.holes * 4 <= list.items.size()) return;
    // Creation order: by object, then by component within it, as the objects were made.
    auto before = [](const Component* a, const Component* b) {
        if (a->gameObject_->order_ != b->gameObject_->order_) return a->gameObject_->order_ < b->gameObject_->order_;
        return a->order_ < b->order_;
    };
    std::vector<Component*> merged;
    merged.reserve(list.items.size() - list.holes + list.joining.size());
    std::sort(list.joining.begin(), list.joining.end(), before);
    auto j = list.joining.begin();
    for (Component* c : list.items) {
        if (!c) continue;
        while (j != list.joining.end() && before(*j, c)) merged.push_back(*j++);
        merged.push_back(c);
    }
    merged.insert(merged.end(), j, list.joining.end());
    for (size_t i = 0; i < merged.size(); ++i) merged[i]->phaseSlot_[phase] = static_cast<int32_t>(i);
    list.items = std::move(merged);
    list.joining.clear();
    list.holes = 0;
}

template <class Fn>
void World::ForEachInPhase(int phase, Fn&& fn) {
    PhaseList& list = phaseLists_[phase];
    MergePhases(list, phase);
    // Snapshot of what is live now: objects created or enabled during the pass wait for the next.
    std::vector<Component*> local;
    std::vector<Component*>& snap = passDepth_ == 0 ? passScratch_ : local;
    snap.clear();
    for (Component* c : list.items)
        if (c && c->enabled.value_ && !c->gameObject_->staged_ && c->gameObject_->activeInHierarchy())
            snap.push_back(c);
    ++passDepth_;
    for (size_t i = 0; i < snap.size(); ++i) {
        Component* c = snap[i];
        // Must come before any use of c, which may already be freed; only the address is compared.
        if (!freedInPass_.empty() && freedInPass_.count(c)) continue;
        if (!c->destroyPending_ && c->isActiveAndEnabled()) fn(c);
    }
    // Cleared when the outermost pass ends, as its snapshot can still hold addresses freed during
    // a nested one.
    if (--passDepth_ == 0) freedInPass_.clear();
}

void World::RunPendingStarts() {
    // Taken out first, so components queued during a Start() go into a fresh pendingStart_ and
    // wait for the next call without disturbing this loop.
    std::vector<Ref<Component>> list = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : list) {
        Component* c = r.get();
        if (!c || c->started_) continue;
        // Marked for destruction before an object tree was destroyed: it never starts.
        if (c->destroyPending_ && c->destroyMark_ < treeDestroys_) continue;
        if (!c->isActiveAndEnabled()) continue;  // started when it is next enabled
        c->started_ = true;
        JoinPhases(c);
        c->Start();
    }
}

void World::RunFixedSteps() {
    float fixedDt = Time::fixedDeltaTime;
    if (fixedDt <= 0.0f) return;
    fixedAccumulator_ += std::min(Time::deltaTime, Time::maximumDeltaTime);
    int maxSteps = std::max(1, ProjectSettings::Get().maxFixedStepsPerFrame);
    float savedDt = Time::deltaTime;
    int steps = 0;
    // With a fixed step of 0.02 and a frame of 0.05, two steps run and 0.01 carries over to the
    // next frame. The small tolerance keeps rounding from delaying a step that is due.
    while (fixedAccumulator_ >= fixedDt - 1e-7 && steps < maxSteps) {
        fixedAccumulator_ -= fixedDt;
        ++steps;
        Time::inFixedTimeStep = true;
        Time::deltaTime = fixedDt;
        Time::fixedTime += fixedDt;
        RunPendingStarts();
        ForEachInPhase(0, [](Component* c) { c->FixedUpdate(); });
        for (auto& s : systems_) s->FixedStep(fixedDt);
        TickRoutines(true);
        Time::inFixedTimeStep = false;
        Time::deltaTime = savedDt;
    }
    // A slow frame drops the steps it could not run rather than spiralling.
    if (steps == maxSteps && fixedAccumulator_ > fixedDt) fixedAccumulator_ = 0;
}

void World::RunUpdate() {
    // Components started here join their phases, and the pass below merges joiners first, so they
    // get Update in the same frame as Start.
    RunPendingStarts();
    ForEachInPhase(1, [](Component* c) { c->Update(); });
}

void World::RunTimers() {
    size_t n = invokes_.size();
    // n is fixed up front, so calls added by a callback wait for the next frame; the size check
    // covers a callback that empties the list.
    for (size_t i = 0; i < n && i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled) continue;
        if (!invokes_[i].owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (invokes_[i].due > Time::time + 1e-9) continue;
        // Copied because the callback may add timed calls, which can reallocate invokes_ while the
        // stored function is running.
        auto fn = invokes_[i].fn;
        // Counted from the old due time, so late frames cause no drift: with rate 0.1, due 1.0 and
        // time 1.35 it runs once and is next due at 1.1, catching up one call per frame. Changed
        // before fn(), so a cancel from inside the callback sticks.
        if (invokes_[i].repeating && invokes_[i].rate > 0) invokes_[i].due += invokes_[i].rate;
        else invokes_[i].cancelled = true;
        fn();
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](Invocation& i) { return i.cancelled; }),
                   invokes_.end());
    TickRoutines(false);
}

void World::RunLateUpdate() {
    ForEachInPhase(2, [](Component* c) { c->LateUpdate(); });
}

void World::Frame(float realDt) {
    World* prev = Current();
    SetCurrent(this);
    inFrame_ = true;
    Time::unscaledDeltaTime = realDt;
    Time::unscaledTime += realDt;
    Time::frameCount += 1;
    float dt = realDt * std::max(0.0f, Time::timeScale);
    Time::deltaTime = dt;
    Time::smoothDeltaTime = Time::smoothDeltaTime * 0.8f + dt * 0.2f;
    Time::time += dt;
    Time::timeSinceLevelLoad += dt;

    for (auto& s : systems_) s->BeginFrame();
    RunPendingStarts();
    RunFixedSteps();
    for (auto& s : systems_) s->PreUpdate();
    RunUpdate();
    RunTimers();
    for (auto& s : systems_) s->Animate(dt);
    RunLateUpdate();
    for (auto& s : systems_) s->PostLateUpdate();
    for (auto& s : systems_) s->Render();
    RunDestruction();
    scenes_->ApplyDeferred();
    scenes_->Tick();
    for (auto& s : systems_) s->EndFrame();
    inFrame_ = false;
    // With no earlier current world, this one stays current.
    SetCurrent(prev ? prev : this);
}

}  // namespace nr
