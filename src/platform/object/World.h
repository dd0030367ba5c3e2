#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/GameObject.h"
#include "platform/object/Routine.h"
#include "platform/object/TemplateRef.h"
#include "platform/object/WorldSystem.h"

namespace nr {

class SceneManager;
class ProjectSettings;
class ObjectLoader;

// The object world and its frame loop: owns every scene object, the timed calls and routines,
// the platform systems, and the scene manager. One world is current at a time; the static
// helpers (GameObject::Find, Object::Destroy, Instantiate) act on it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    static void SetCurrent(World* w);

    // Runs one whole frame of realDt seconds in the documented order.
    void Frame(float realDt);

    // Platform systems take part in every frame in the order added; the world owns them.
    template <class S>
    S* AddSystem(std::unique_ptr<S> s) {
        S* raw = s.get();
        systems_.push_back(std::move(s));
        return raw;
    }
    // The first system that is an S. Systems are only ever added, so a system found stays the
    // answer and a miss holds until another system joins; each S remembers its answer.
    template <class S>
    S* GetSystem() const {
        const size_t slot = SystemSlot<S>();
        if (slot < systemCache_.size()) {
            const SystemCacheEntry& e = systemCache_[slot];
            if (e.found) return static_cast<S*>(e.found);
            if (e.seenCount == systems_.size()) return nullptr;
        }
        S* found = nullptr;
        for (auto& s : systems_)
            if (auto p = dynamic_cast<S*>(s.get())) {
                found = p;
                break;
            }
        if (systemCache_.size() <= slot) systemCache_.resize(slot + 1);
        systemCache_[slot] = {found, systems_.size()};
        return found;
    }
    const std::vector<std::unique_ptr<WorldSystem>>& systems() const { return systems_; }

    GameObject* CreateObject(const std::string& name = "GameObject", Transform* parent = nullptr);
    // Creates an object for a loader: no lifecycle calls until CommitStaged.
    GameObject* CreateStagedObject(const std::string& name, Transform* parent);
    // Creates an object tree from a template at a pose; null (and an error logged) if the
    // template cannot be loaded.
    GameObject* Instantiate(const TemplateRef& tmpl, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent = nullptr);
    // Copies a live object tree (its registered fields; references inside the tree point to
    // the copies).
    GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

    void Destroy(Object* target, float delay = 0.0f);
    void DontDestroyOnLoad(Object* target);

    const std::vector<GameObject*>& roots() const {
        if (rootHoles_) CompactRoots();
        return roots_;
    }
    // Every live object, roots first, in creation order.
    std::vector<GameObject*> AllObjects(bool includeInactive) const;
    GameObject* FindByPath(const std::string& path, bool includeInactive = true) const;
    GameObject* Find(const std::string& nameOrPath) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* o : AllObjects(includeInactive))
            if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* o : AllObjects(includeInactive))
            for (T* c : o->GetComponents<T>()) out.push_back(c);
        return out;
    }
    // The first live component with the registered type name (for --trace and debug tools).
    Component* FindComponentByTypeName(const std::string& typeName) const;

    SceneManager& scenes() { return *scenes_; }

    // Timed calls and routines (Component's Invoke and StartCoroutine forward here).
    void AddInvoke(Component* owner, const std::string& name, std::function<void()> fn, float delay, float rate,
                   bool repeating);
    void CancelInvokes(Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string* name) const;
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(const RoutineHandle& h);
    void StopRoutines(Component* owner);
    size_t RoutineCount() const { return routines_.size(); }

    // Frame phases, public for tests that need to step one phase at a time.
    void RunFixedSteps();
    void RunUpdate();
    void RunTimers();
    void RunLateUpdate();
    void RunDestruction();
    // Runs Start for every component that is enabled and has not started yet.
    void RunPendingStarts();

    // Replaces every object that does not survive scene changes (scene loading).
    void DestroyNonSurvivors();
    // Destroys everything at once, survivors too, without waiting for the frame end.
    void Clear();

    // True while Frame runs.
    bool inFrame() const { return inFrame_; }
    // A number that grows with every object and component created: their call order.
    static uint64_t NextOrder();

private:
    struct SystemCacheEntry {
        WorldSystem* found = nullptr;   // as the S the slot stands for (static_cast back)
        size_t seenCount = ~size_t{0};  // systems_.size() when the slot last missed
    };
    static size_t NewSystemSlot();
    template <class S>
    static size_t SystemSlot() {
        static const size_t slot = NewSystemSlot();
        return slot;
    }

    // Lifecycle plumbing: only the runtime's own object classes drive it.
    friend class Object;
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class ObjectLoader;
    friend class SceneManager;

    void OnObjectAdded(GameObject* go);
    void ActivateComponent(Component* c);
    void RefreshActive(GameObject* go, bool wasActive);
    void SetComponentEnabled(Component* c, bool value);
    void NotifyActiveChanged(Component* c, bool active);
    // Makes a staged (loader-built) tree live: Awake and OnEnable run now.
    void CommitStaged(GameObject* root);
    // Removes a staged tree that failed to load, with no lifecycle calls.
    void DiscardStaged(GameObject* root);
    bool IsRoot(const GameObject* go) const;
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    uint64_t NextId() { return ++nextId_; }

    GameObject* NewObject(const std::string& name, bool staged);
    // Takes an object out of objects_ (order there does not matter); the caller frees it.
    std::unique_ptr<GameObject> TakeObject(GameObject* go);
    void CompactRoots() const;
    void DestroyNow(Object* target);
    void MarkDestroyPending(Object* o);
    void DestroyObjectTree(GameObject* go);
    void DestroyComponentNow(Component* c);
    void TickRoutines(bool fixedStep);

    // The started components of each per-frame phase (FixedUpdate, Update, LateUpdate) whose
    // class has that hook, in creation order (object, then component), kept up to date as they
    // start and are destroyed; a pass filters them for enabled and active.
    struct PhaseList {
        std::vector<Component*> items;    // call order; null where one left
        std::vector<Component*> joining;  // started since the last merge
        size_t holes = 0;
    };
    void JoinPhases(Component* c);
    void LeavePhases(Component* c);
    void MergePhases(PhaseList& list, int phase);
    template <class Fn>
    void ForEachInPhase(int phase, Fn&& fn);

    struct Invocation {
        Ref<Component> owner;
        std::string name;
        std::function<void()> fn;
        double due = 0;
        float rate = 0;
        bool repeating = false;
        bool cancelled = false;
    };
    struct RoutineEntry {
        Ref<Component> owner;
        Routine::Handle handle;   // the outermost coroutine
        Routine::Handle current;  // the innermost running child
        std::shared_ptr<bool> alive;
        uint64_t id = 0;
        int64_t waitFrame = 0;
    };
    struct PendingDestroy {
        Ref<Object> target;
        double due = 0;
    };
    void Resume(RoutineEntry& e);
    void KillRoutine(RoutineEntry& e);

    std::vector<std::unique_ptr<GameObject>> objects_;  // any order (GameObject::objectSlot_)
    // In order; null where a root left until the next read compacts it (GameObject::rootSlot_).
    mutable std::vector<GameObject*> roots_;
    mutable size_t rootHoles_ = 0;
    PhaseList phaseLists_[3];
    std::vector<Component*> passScratch_;
    std::unordered_set<const Component*> freedInPass_;  // freed while a pass holds its snapshot
    int passDepth_ = 0;
    uint64_t treeDestroys_ = 0;  // object trees destroyed so far (Object::destroyMark_)
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    mutable std::vector<SystemCacheEntry> systemCache_;  // GetSystem's answers, by SystemSlot
    std::vector<Invocation> invokes_;
    std::vector<RoutineEntry> routines_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<Ref<Component>> pendingStart_;
    std::unique_ptr<SceneManager> scenes_;
    double fixedAccumulator_ = 0;
    uint64_t nextId_ = 0;
    uint64_t nextRoutineId_ = 0;
    bool inFrame_ = false;
};

// Shorthands on the current world, as game code writes them.
inline GameObject* Instantiate(const TemplateRef& t, const Vector3& p, const Quaternion& r,
                               Transform* parent = nullptr) {
    return World::Current()->Instantiate(t, p, r, parent);
}
inline GameObject* Instantiate(const GameObject* o, const Vector3& p, const Quaternion& r,
                               Transform* parent = nullptr) {
    return World::Current()->Instantiate(o, p, r, parent);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current()->FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current()->FindObjectsOfType<T>(includeInactive);
}

}  // namespace nr
