#include "platform/object/World.h"

#include <algorithm>

#include "platform/object/Debug.h"
#include "platform/object/ObjectLoader.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/SceneManager.h"
#include "platform/object/Time.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

namespace {
World* g_current = nullptr;
}

namespace detail {
double ScaledClock() { return Time::time; }
double RealClock() { return Time::unscaledTime; }
}  // namespace detail

World* World::Current() { return g_current; }
void World::SetCurrent(World* w) { g_current = w; }

World::World() {
    if (!g_current) g_current = this;
    scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
    World* prev = g_current;
    g_current = this;
    Clear();
    systems_.clear();
    g_current = prev == this ? nullptr : prev;
}

// ---- objects ----

GameObject* World::NewObject(const std::string& name, bool staged) {
    auto go = std::make_unique<GameObject>(name);
    GameObject* raw = go.get();
    raw->world_ = this;
    raw->staged_ = staged;
    auto t = std::make_unique<Transform>();
    raw->transform_ = t.get();
    t->gameObject_ = raw;
    t->typeInfo_ = TypeRegistry::Get().Find(std::type_index(typeid(Transform)));
    raw->components_.push_back(std::move(t));
    objects_.push_back(std::move(go));
    return raw;
}

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
    GameObject* raw = NewObject(name, false);
    roots_.push_back(raw);
    if (parent) raw->transform_->SetParent(parent, false);
    OnObjectAdded(raw);
    return raw;
}

GameObject* World::CreateStagedObject(const std::string& name, Transform* parent) {
    GameObject* raw = NewObject(name, true);
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    } else {
        roots_.push_back(raw);
    }
    return raw;
}

void World::OnObjectAdded(GameObject* go) {
    if (go->staged_ || !go->activeInHierarchy()) return;
    for (size_t i = 0; i < go->components_.size(); ++i) ActivateComponent(go->components_[i].get());
}

void World::ActivateComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (go->staged_ || !go->activeInHierarchy() || c->destroyPending_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->enabled.value_ && !c->enabledCalled_ && go->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
        NotifyActiveChanged(c, true);
        if (!c->started_) pendingStart_.push_back(c);
    }
}

void World::NotifyActiveChanged(Component* c, bool active) {
    for (auto& s : systems_) s->OnActiveChanged(c, active);
}

void World::SetComponentEnabled(Component* c, bool value) {
    GameObject* go = c->gameObject_;
    if (go->staged_ || !go->activeInHierarchy()) return;
    if (value) {
        ActivateComponent(c);
    } else if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        StopRoutines(c);
        c->OnDisable();
        NotifyActiveChanged(c, false);
    }
}

void World::RefreshActive(GameObject* go, bool wasActive) {
    bool now = go->activeInHierarchy();
    if (now == wasActive) return;
    std::vector<GameObject*> tree;
    go->CollectInChildren(tree, true);
    if (now) {
        for (GameObject* o : tree) {
            if (!o->activeInHierarchy()) continue;
            for (size_t i = 0; i < o->components_.size(); ++i) ActivateComponent(o->components_[i].get());
        }
    } else {
        for (GameObject* o : tree)
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    StopRoutines(c);
                    c->OnDisable();
                    NotifyActiveChanged(c, false);
                }
            }
    }
}

bool World::IsRoot(const GameObject* go) const { return std::find(roots_.begin(), roots_.end(), go) != roots_.end(); }
void World::AddRoot(GameObject* go) {
    if (!IsRoot(go)) roots_.push_back(go);
}
void World::RemoveRoot(GameObject* go) { roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end()); }

void World::CommitStaged(GameObject* root) {
    std::vector<GameObject*> tree;
    root->CollectInChildren(tree, true);
    for (GameObject* o : tree) o->staged_ = false;
    // Awake for the whole tree first, then OnEnable, so references between the new objects
    // are usable in OnEnable.
    for (GameObject* o : tree) {
        if (!o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c->awoken_ && !c->destroyPending_) {
                c->awoken_ = true;
                c->Awake();
            }
        }
    }
    for (GameObject* o : tree) {
        if (!o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) ActivateComponent(o->components_[i].get());
    }
}

void World::DiscardStaged(GameObject* root) {
    std::vector<GameObject*> tree;
    root->CollectInChildren(tree, true);
    if (root->transform_->parent()) root->transform_->parent()->RemoveChild(root->transform_);
    RemoveRoot(root);
    for (GameObject* o : tree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
        if (it != objects_.end()) objects_.erase(it);
    }
}

std::vector<GameObject*> World::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (GameObject* r : roots_) r->CollectInChildren(out, includeInactive);
    if (!includeInactive) return out;
    return out;
}

GameObject* World::FindByPath(const std::string& path, bool includeInactive) const {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->staged_ || r->name != rootName || r->destroyPending_) continue;
        GameObject* go = r;
        if (slash != std::string::npos) {
            Transform* t = r->transform_->Find(path.substr(slash + 1));
            go = t ? t->gameObject() : nullptr;
        }
        if (go && (includeInactive || go->activeInHierarchy())) return go;
    }
    return nullptr;
}

GameObject* World::Find(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') != std::string::npos) return FindByPath(nameOrPath, false);
    for (GameObject* o : AllObjects(false))
        if (o->name == nameOrPath && !o->destroyPending_) return o;
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (GameObject* o : AllObjects(false))
        if (o->tag == tag && !o->destroyPending_) return o;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : AllObjects(false))
        if (o->tag == tag && !o->destroyPending_) out.push_back(o);
    return out;
}

Component* World::FindComponentByTypeName(const std::string& typeName) const {
    for (GameObject* o : AllObjects(false))
        if (Component* c = o->GetComponentByName(typeName)) return c;
    return nullptr;
}

GameObject* World::Instantiate(const TemplateRef& tmpl, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    try {
        ObjectLoader loader(*this);
        return loader.InstantiateTemplate(tmpl.name, position, rotation, parent);
    } catch (const LoadError& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
}

GameObject* World::Instantiate(const TemplateRef& tmpl, Transform* parent) {
    return Instantiate(tmpl, Vector3::zero(), Quaternion::identity(), parent);
}

GameObject* World::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    GameObject* go = Instantiate(original, parent);
    if (go) go->transform()->SetPositionAndRotation(position, rotation);
    return go;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    try {
        ObjectLoader loader(*this);
        return loader.Clone(original, parent);
    } catch (const LoadError& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
}

// ---- destruction ----

void World::Destroy(Object* target, float delay) {
    if (!target || target->destroyPending_) return;
    if (dynamic_cast<Transform*>(target)) {
        Debug::LogWarning("Destroying a Transform is not allowed; destroy its object instead");
        return;
    }
    if (delay <= 0.0f) {
        // Gone for the rest of the frame: no more per-frame calls, not found by searches.
        target->destroyPending_ = true;
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            std::vector<GameObject*> tree;
            go->CollectInChildren(tree, true);
            for (GameObject* o : tree) {
                o->destroyPending_ = true;
                for (auto& c : o->components_) c->destroyPending_ = true;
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
            if (Object* o = r.get()) o->destroyPending_ = true;
        for (auto& r : due)
            if (Object* o = r.get()) DestroyNow(o);
    }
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
    CancelInvokes(c, nullptr);
    StopRoutines(c);
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c), pendingStart_.end());
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyObjectTree(GameObject* go) {
    std::vector<GameObject*> tree;
    go->CollectInChildren(tree, true);
    for (GameObject* o : tree) o->destroyPending_ = true;
    // OnDisable for everything first, then OnDestroy, children after parents.
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroyPending_ = true;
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
            CancelInvokes(c, nullptr);
            StopRoutines(c);
        }
    pendingStart_.erase(
        std::remove_if(pendingStart_.begin(), pendingStart_.end(), [](Component* c) { return c->destroyPending_; }),
        pendingStart_.end());
    if (Transform* p = go->transform_->parent()) p->RemoveChild(go->transform_);
    RemoveRoot(go);
    // Free children before parents do not matter: transforms only point within the tree.
    for (GameObject* o : tree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
        if (it != objects_.end()) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            objects_.erase(it);
            // Components go first so their tokens empty while the object is still readable.
            while (!owned->components_.empty()) owned->components_.pop_back();
        }
    }
}

void World::DestroyNonSurvivors() {
    for (auto& s : systems_) s->OnSceneUnloading();
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_)
        if (!r->survivor_ && !r->staged_) doomed.push_back(r);
    for (GameObject* r : doomed) {
        r->destroyPending_ = true;
        DestroyObjectTree(r);
    }
    // Delayed destructions of replaced objects are void now.
    destroyQueue_.erase(
        std::remove_if(destroyQueue_.begin(), destroyQueue_.end(), [](PendingDestroy& p) { return !p.target; }),
        destroyQueue_.end());
}

void World::Clear() {
    std::vector<GameObject*> all(roots_.begin(), roots_.end());
    for (GameObject* r : all) DestroyObjectTree(r);
    objects_.clear();
    roots_.clear();
    invokes_.clear();
    for (auto& e : routines_) KillRoutine(e);
    routines_.clear();
    destroyQueue_.clear();
    pendingStart_.clear();
}

// ---- timed calls ----

void World::AddInvoke(Component* owner, const std::string& name, std::function<void()> fn, float delay, float rate,
                      bool repeating) {
    Invocation inv;
    inv.owner = owner;
    inv.name = name;
    inv.fn = std::move(fn);
    inv.due = Time::time + std::max(0.0f, delay);
    inv.rate = rate;
    inv.repeating = repeating;
    invokes_.push_back(std::move(inv));
}

void World::CancelInvokes(Component* owner, const std::string* name) {
    for (auto& i : invokes_)
        if (i.owner.get() == owner && (!name || i.name == *name)) i.cancelled = true;
}

bool World::IsInvoking(const Component* owner, const std::string* name) const {
    for (auto& i : invokes_)
        if (!i.cancelled && i.owner.get() == owner && (!name || i.name == *name)) return true;
    return false;
}

// ---- routines ----

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::Errorf("A timed routine failed: {}", e.what());
    } catch (...) {
        Debug::LogError("A timed routine failed");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    RoutineHandle h;
    Routine::Handle handle = routine.release();
    if (!handle) return h;
    if (!owner || !owner->isActiveAndEnabled()) {
        Debug::LogWarning("StartCoroutine on an inactive or disabled component is ignored");
        handle.destroy();
        return h;
    }
    RoutineEntry e;
    e.owner = owner;
    e.handle = handle;
    e.current = handle;
    e.alive = std::make_shared<bool>(true);
    e.id = ++nextRoutineId_;
    h.alive = e.alive;
    h.id = e.id;
    Resume(e);
    if (*e.alive) routines_.push_back(std::move(e));
    return h;
}

void World::Resume(RoutineEntry& e) {
    // Runs the innermost routine until it waits; descends into children and returns to
    // parents as they finish, all within this call.
    for (;;) {
        Routine::Handle cur = e.current;
        cur.promise().wait = {};
        cur.resume();
        if (cur.promise().finished) {
            if (cur == e.handle) {
                *e.alive = false;
                e.handle.destroy();
                e.handle = {};
                return;
            }
            e.current = Routine::Handle::from_address(cur.promise().parent.address());
            continue;  // resume the parent right away
        }
        RoutineWait& w = cur.promise().wait;
        if (w.kind == RoutineWait::Kind::Child) {
            e.current = Routine::Handle::from_address(w.child.address());
            continue;
        }
        e.waitFrame = Time::frameCount;
        return;
    }
}

void World::KillRoutine(RoutineEntry& e) {
    if (e.alive) *e.alive = false;
    if (e.handle) e.handle.destroy();
    e.handle = {};
}

void World::StopRoutine(const RoutineHandle& h) {
    for (auto& e : routines_)
        if (e.id == h.id && e.handle) KillRoutine(e);
}

void World::StopRoutines(Component* owner) {
    for (auto& e : routines_)
        if (e.owner.get() == owner && e.handle) KillRoutine(e);
}

void World::TickRoutines(bool fixedStep) {
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.handle) continue;
        Component* owner = e.owner.get();
        if (!owner || owner->destroyPending_ || !owner->isActiveAndEnabled()) {
            KillRoutine(e);
            continue;
        }
        const RoutineWait& w = e.current.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::NextFrame:
                ready = !fixedStep && Time::frameCount > e.waitFrame;
                break;
            case RoutineWait::Kind::FixedStep:
                ready = fixedStep;
                break;
            case RoutineWait::Kind::ScaledSeconds:
                ready = !fixedStep && Time::time >= w.until - 1e-9;
                break;
            case RoutineWait::Kind::RealSeconds:
                ready = !fixedStep && Time::unscaledTime >= w.until - 1e-9;
                break;
            case RoutineWait::Kind::Until:
                ready = !fixedStep && w.condition && w.condition();
                break;
            case RoutineWait::Kind::Child:
                ready = false;
                break;
        }
        if (ready) {
            RoutineEntry copy = std::move(routines_[i]);
            Resume(copy);
            routines_[i] = std::move(copy);
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](RoutineEntry& e) { return !e.handle; }),
                    routines_.end());
}

// ---- frame ----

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
    World* prev = g_current;
    g_current = this;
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
    g_current = prev ? prev : this;
}

}  // namespace nr
