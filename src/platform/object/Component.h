#pragma once
#include <functional>
#include <string>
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

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
};

}  // namespace nr
