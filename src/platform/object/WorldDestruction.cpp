// World: destruction now and at the end of the frame, scene replacement and clearing.
#include "platform/object/World.h"

#include <algorithm>

#include "platform/object/Debug.h"
#include "platform/object/Time.h"

namespace nr {

void World::Destroy(Object* target, float delay) {
    if (!target || target->destroyPending_) return;
    if (dynamic_cast<Transform*>(target)) {
        Debug::LogWarning("Destroying a Transform is not allowed; destroy its object instead");
        return;
    }
    if (delay <= 0.0f) {
        // Gone for the rest of the frame: no more per-frame calls, not found by searches.
        MarkDestroyPending(target);
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            std::vector<GameObject*> tree;
            go->CollectInChildren(tree, true);
            for (GameObject* o : tree) {
                MarkDestroyPending(o);
                for (auto& c : o->components_) MarkDestroyPending(c.get());
            }
        }
    }
    destroyQueue_.push_back({Ref<Object>(target), Time::time + std::max(0.0f, delay)});
}

void World::DontDestroyOnLoad(Object* target) {
    GameObject* go = dynamic_cast<GameObject*>(target);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(target)) go = c->gameObject();
    if (!go) return;
    go->transform_->root()->gameObject()->survivor_ = true;
}

void World::RunDestruction() {
    // Entries due now; destroying may queue more (OnDestroy destroying others), run those too.
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<Ref<Object>> due;
        auto it = std::remove_if(destroyQueue_.begin(), destroyQueue_.end(), [&](PendingDestroy& p) {
            if (!p.target) return true;
            if (p.due <= Time::time + 1e-9) {
                due.push_back(p.target);
                return true;
            }
            return false;
        });
        destroyQueue_.erase(it, destroyQueue_.end());
        if (due.empty()) break;
        for (auto& r : due)
            if (Object* o = r.get()) MarkDestroyPending(o);
        for (auto& r : due)
            if (Object* o = r.get()) DestroyNow(o);
    }
}

void World::MarkDestroyPending(Object* o) {
    if (o->destroyPending_) return;
    o->destroyPending_ = true;
    o->destroyMark_ = treeDestroys_;
}

void World::DestroyNow(Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target)) DestroyObjectTree(go);
    else if (auto* c = dynamic_cast<Component*>(target)) DestroyComponentNow(c);
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
        NotifyActiveChanged(c, false);
    }
    if (c->awoken_) c->OnDestroy();
    for (auto& s : systems_) s->OnComponentDestroyed(c);
    if (c->hadTimers_) {
        CancelInvokes(c, nullptr);
        StopRoutines(c);
    }
    LeavePhases(c);
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyObjectTree(GameObject* go) {
    std::vector<GameObject*> tree;
    go->CollectInChildren(tree, true);
    for (GameObject* o : tree) MarkDestroyPending(o);
    // OnDisable for everything first, then OnDestroy, children after parents.
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            MarkDestroyPending(c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
                NotifyActiveChanged(c, false);
            }
        }
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_) c->OnDestroy();
            for (auto& s : systems_) s->OnComponentDestroyed(c);
            if (c->hadTimers_) {
                CancelInvokes(c, nullptr);
                StopRoutines(c);
            }
        }
    // Components marked for destruction by now never start (RunPendingStarts skips them).
    ++treeDestroys_;
    if (Transform* p = go->transform_->parent()) p->RemoveChild(go->transform_);
    RemoveRoot(go);
    // Free children before parents do not matter: transforms only point within the tree. Each
    // step here is O(1) per object, so a teardown is linear in what it removes.
    for (GameObject* o : tree) {
        for (auto& c : o->components_) LeavePhases(c.get());
        if (std::unique_ptr<GameObject> owned = TakeObject(o)) {
            // Components go first so their tokens empty while the object is still readable.
            while (!owned->components_.empty()) owned->components_.pop_back();
        }
    }
}

void World::DestroyNonSurvivors() {
    for (auto& s : systems_) s->OnSceneUnloading();
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots())
        if (!r->survivor_ && !r->staged_) doomed.push_back(r);
    for (GameObject* r : doomed) {
        MarkDestroyPending(r);
        DestroyObjectTree(r);
    }
    // Delayed destructions of replaced objects are void now.
    destroyQueue_.erase(
        std::remove_if(destroyQueue_.begin(), destroyQueue_.end(), [](PendingDestroy& p) { return !p.target; }),
        destroyQueue_.end());
}

void World::Clear() {
    std::vector<GameObject*> all(roots().begin(), roots().end());
    for (GameObject* r : all) DestroyObjectTree(r);
    objects_.clear();
    roots_.clear();
    rootHoles_ = 0;
    for (PhaseList& list : phaseLists_) list = PhaseList{};
    invokes_.clear();
    for (auto& e : routines_) KillRoutine(e);
    routines_.clear();
    destroyQueue_.clear();
    pendingStart_.clear();
}

}  // namespace nr
