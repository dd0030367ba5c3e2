#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Transform.h"

namespace nr {

class World;

// A scene object: name, tag, layer, active flag, a transform and an ordered list of components.
class GameObject : public Object {
public:
    explicit GameObject(std::string objectName = "GameObject");
    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;

    // Creates an object in the current world (active, at the origin, no parent).
    static GameObject* Create(const std::string& objectName = "GameObject");

    Transform* transform() const { return transform_; }
    World* world() const { return world_; }
    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active (cached; worked out again after a change).
    bool activeInHierarchy() const {
        if (activeCache_ < 0) [[unlikely]]
            return ComputeActive();
        return activeCache_ == 1;
    }
    // Where activeInHierarchy() reads, for walks over many objects that fetch memory ahead.
    const void* activeFlagAddress() const { return &activeCache_; }
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool IsSurvivor() const;

    // Adds a component; its Awake and OnEnable run at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    // Adds a registered component by type name; null if the type is unknown.
    Component* AddComponent(const std::string& typeName);
    Component* AttachComponent(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto p = c->template As<T>()) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto p = c->template As<T>()) out.push_back(p);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // By registered type name (the scene-bound actions and debug tools use this).
    Component* GetComponentByName(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Finds an active object by name, or by slash path from a root ("Canvas/Panel").
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class World;
    friend class Component;
    friend class Transform;
    void CollectInChildren(std::vector<GameObject*>& out, bool includeInactive) const;

    // Forgets the cached activeInHierarchy of this object and everything under it.
    void InvalidateActive();
    bool ComputeActive() const;

    World* world_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t order_ = 0;               // creation order in the world
    size_t objectSlot_ = 0;            // place in the world's object list
    int64_t rootSlot_ = -1;            // place in the world's root list; -1 when not a root
    mutable int8_t activeCache_ = -1;  // activeInHierarchy: -1 unknown, 0 or 1
    bool activeSelf_ = true;
    bool staged_ = false;    // built by a loader, not yet live
    bool survivor_ = false;  // kept across scene changes
    int sceneHandle_ = 0;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> objs;
    CollectInChildren(objs, includeInactive);
    for (GameObject* o : objs)
        if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> objs;
    CollectInChildren(objs, includeInactive);
    std::vector<T*> out;
    for (GameObject* o : objs)
        for (T* c : o->GetComponents<T>()) out.push_back(c);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (t->gameObject()->activeInHierarchy() || t == transform_)
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace nr
