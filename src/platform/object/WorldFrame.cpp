// World: the frame loop and its phases, in the order docs/architecture.md gives.
#include "platform/object/World.h"

#include <algorithm>

#include "platform/object/ProjectSettings.h"
#include "platform/object/SceneManager.h"
#include "platform/object/Time.h"

namespace nr {

template <class Fn>
void World::ForEachLiveComponent(Fn&& fn) {
    // Snapshot: objects created during the pass wait for the next frame.
    std::vector<Ref<Component>> list;
    list.reserve(objects_.size() * 2);
    for (auto& o : objects_) {
        if (o->staged_ || !o->activeInHierarchy()) continue;
        for (auto& c : o->components_)
            if (c->started_ && c->enabled.value_) list.emplace_back(c.get());
    }
    for (auto& r : list) {
        Component* c = r.get();
        if (c && !c->destroyPending_ && c->isActiveAndEnabled()) fn(c);
    }
}

void World::RunPendingStarts() {
    std::vector<Ref<Component>> list(pendingStart_.begin(), pendingStart_.end());
    pendingStart_.clear();
    for (auto& r : list) {
        Component* c = r.get();
        if (!c || c->started_) continue;
        if (!c->isActiveAndEnabled()) continue;  // started when it is next enabled
        c->started_ = true;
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
    while (fixedAccumulator_ >= fixedDt - 1e-7 && steps < maxSteps) {
        fixedAccumulator_ -= fixedDt;
        ++steps;
        Time::inFixedTimeStep = true;
        Time::deltaTime = fixedDt;
        Time::fixedTime += fixedDt;
        RunPendingStarts();
        ForEachLiveComponent([](Component* c) { c->FixedUpdate(); });
        for (auto& s : systems_) s->FixedStep(fixedDt);
        TickRoutines(true);
        Time::inFixedTimeStep = false;
        Time::deltaTime = savedDt;
    }
    // A slow frame drops the steps it could not run rather than spiralling.
    if (steps == maxSteps && fixedAccumulator_ > fixedDt) fixedAccumulator_ = 0;
}

void World::RunUpdate() {
    RunPendingStarts();
    ForEachLiveComponent([](Component* c) { c->Update(); });
}

void World::RunTimers() {
    size_t n = invokes_.size();
    for (size_t i = 0; i < n && i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled) continue;
        if (!invokes_[i].owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (invokes_[i].due > Time::time + 1e-9) continue;
        auto fn = invokes_[i].fn;
        if (invokes_[i].repeating && invokes_[i].rate > 0) invokes_[i].due += invokes_[i].rate;
        else invokes_[i].cancelled = true;
        fn();
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](Invocation& i) { return i.cancelled; }),
                   invokes_.end());
    TickRoutines(false);
}

void World::RunLateUpdate() {
    ForEachLiveComponent([](Component* c) { c->LateUpdate(); });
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
    SetCurrent(prev ? prev : this);
}

}  // namespace nr
