#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/object/Object.h"
#include "platform/object/Routine.h"

namespace nr {

class GameObject;
class Transform;
class Collider;
struct Collision;
class TypeInfo;
class Component;

namespace detail {
// What a cast from Component to some class gives for one concrete component class, learnt from
// its first dynamic_cast: the offset of that class's part in the object, or a miss. The answer
// never changes for a class, so GetComponent<T> pays for the cast once per class, not per call.
// Systems keep other per-class facts in the same table (Component::ClassFact).
struct ComponentCasts {
    static constexpr int32_t kUnknown = INT32_MIN, kMiss = INT32_MIN + 1;
    std::vector<int32_t> slots;  // by slot: a cast's offset or miss, or a fact
};
// The table of a concrete class (lives as long as the program).
ComponentCasts* CastsOf(const std::type_info& type);
// A new slot in every class's table.
int NewClassSlot();
template <class T>
int CastSlot() {
    static const int slot = NewClassSlot();
    return slot;
}
}  // namespace detail

// The enabled flag of a component: assigning it runs OnEnable / OnDisable as the game expects
// (`enabled = false;` in a component disables it).
class EnabledFlag {
public:
    explicit EnabledFlag(Component* owner) : owner_(owner) {}
    EnabledFlag(const EnabledFlag&) = delete;
    EnabledFlag& operator=(bool v);
    EnabledFlag& operator=(const EnabledFlag& o) { return *this = static_cast<bool>(o); }
    operator bool() const { return value_; }

private:
    friend class Component;
    friend class World;
    Component* owner_;
    bool value_ = true;
};

// Base of every behaviour. The runtime calls the hooks below in the frame order of
// docs/architecture.md; all are optional.
class Component : public Object {
public:
    Component();
    ~Component() override;

    // A disabled component gets no per-frame, fixed-step or late calls.
    EnabledFlag enabled{this};

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    void SetEnabled(bool value);

    // The registered type (name, fields, operations); null for unregistered helper classes.
    const TypeInfo* typeInfo() const { return typeInfo_; }

    // dynamic_cast<T*>(this), answered from the class's cast table after the first time.
    template <class T>
    T* As();
    // A fact about this component's concrete class that a system worked out and stored under
    // a slot of its own (detail::NewClassSlot): kUnknown until stored.
    int32_t ClassFact(int slot) {
        const auto& v = Casts().slots;
        return static_cast<size_t>(slot) < v.size() ? v[static_cast<size_t>(slot)] : detail::ComponentCasts::kUnknown;
    }
    void SetClassFact(int slot, int32_t value);

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Timed calls on scaled time. Named forms call a registered no-argument operation.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float rate);
    void Invoke(const std::string& callName, std::function<void()> fn, float delay);
    void InvokeRepeating(const std::string& callName, std::function<void()> fn, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& callName);
    bool IsInvoking(const std::string& callName) const;
    bool IsInvoking() const;

    // Timed routines: run at once until the first wait; stop when this component is disabled
    // or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Calls a registered operation by name with an optional argument (scene-bound actions).
    bool SendMessage(const std::string& method, const ActionArg& arg = {});

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*c*/) {}
    virtual void OnCollisionStay(const Collision& /*c*/) {}
    virtual void OnCollisionExit(const Collision& /*c*/) {}
    // Inverse-kinematics pass of animated riders, after animation.
    virtual void OnAnimatorIK(int /*layerIndex*/) {}
    // Called after the loader or a template override has set fields (before Awake).
    virtual void OnValidate() {}

    // The per-frame hooks, as bits of a phase mask.
    enum FramePhase : uint8_t { kFixedPhase = 1, kUpdatePhase = 2, kLatePhase = 4, kAllFramePhases = 7 };

private:
    friend class GameObject;
    friend class World;
    template <class T>
    T* LearnCast(int slot);
    detail::ComponentCasts& Casts() {
        if (!casts_) casts_ = detail::CastsOf(typeid(*this));
        return *casts_;
    }

    GameObject* gameObject_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    detail::ComponentCasts* casts_ = nullptr;  // set at the first As, when the object is whole
    uint64_t order_ = 0;                       // creation order in the world (call order within a phase)
    int32_t phaseSlot_[3] = {-1, -1, -1};      // place in the world's phase lists; -1 when not listed
    uint8_t phases_ = kAllFramePhases;         // the per-frame hooks its class overrides
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool hadTimers_ = false;      // it started a timed call or routine at some point
};

template <class T>
inline T* Component::As() {
    if constexpr (std::is_base_of_v<T, Component>) {
        return this;
    } else {
        const int slot = detail::CastSlot<T>();
        if (casts_ && static_cast<size_t>(slot) < casts_->slots.size()) [[likely]] {
            int32_t off = casts_->slots[static_cast<size_t>(slot)];
            if (off > detail::ComponentCasts::kMiss) return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + off);
            if (off == detail::ComponentCasts::kMiss) return nullptr;
        }
        return LearnCast<T>(slot);
    }
}

template <class T>
[[gnu::noinline]] T* Component::LearnCast(int slot) {
    T* p = dynamic_cast<T*>(this);
    SetClassFact(slot, p ? static_cast<int32_t>(reinterpret_cast<char*>(p) - reinterpret_cast<char*>(this))
                         : detail::ComponentCasts::kMiss);
    return p;
}

// The per-frame hooks T overrides (Component::FramePhase bits): a hook it leaves as Component's
// empty one is never called. Unclear cases (a hook it hides or overloads) count as overridden.
template <class T>
constexpr uint8_t FramePhasesOf() {
    using Hook = void (Component::*)();
    uint8_t m = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) m |= Component::kFixedPhase;
    } else {
        m |= Component::kFixedPhase;
    }
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) m |= Component::kUpdatePhase;
    } else {
        m |= Component::kUpdatePhase;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>) m |= Component::kLatePhase;
    } else {
        m |= Component::kLatePhase;
    }
    return m;
}

}  // namespace nr
