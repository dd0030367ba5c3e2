/*
 * Keeps an object's active state and its component list, and passes changes on to the World it
 * belongs to. Whether an object is active depends on its ancestors too, so the answer is cached
 * and must be forgotten for the whole subtree when a flag changes. The static lookups and Create
 * need a current world, as they use it without a null check.
 */
#include "platform/object/GameObject.h"

#include "platform/object/TypeRegistry.h"
#include "platform/object/World.h"

namespace nr {

GameObject::GameObject(std::string objectName) { name = std::move(objectName); }
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& objectName) { return World::Current()->CreateObject(objectName); }

// A staged object counts as inactive whatever its own flag says. The walk up ends at the first
// ancestor that is switched off.
bool GameObject::ComputeActive() const {
    bool active = activeSelf_ && !staged_;
    for (Transform* p = transform_ ? transform_->parent() : nullptr; active && p; p = p->parent())
        if (!p->gameObject()->activeSelf_) active = false;
    activeCache_ = active ? 1 : 0;
    return active;
}

void GameObject::InvalidateActive() {
    activeCache_ = -1;
    if (transform_)
        for (Transform* c : transform_->children()) c->gameObject()->InvalidateActive();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // The old state must be read before the flag changes, since the world is given it for
    // comparison after the caches are cleared.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    InvalidateActive();
    if (world_) world_->RefreshActive(this, was);
}

bool GameObject::IsSurvivor() const {
    const GameObject* r = transform_ ? transform_->root()->gameObject() : this;
    return r->survivor_;
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const TypeInfo* t = TypeRegistry::Get().Find(typeName);
    if (!t || !t->create) return nullptr;
    return AttachComponent(t->create());
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    const TypeInfo* exact = TypeRegistry::Get().Find(std::type_index(typeid(*raw)));
    // A type already set on the component is kept; the frame phases still come from its exact C++
    // type, or are all enabled if that is unregistered.
    if (!raw->typeInfo_) raw->typeInfo_ = exact;
    raw->phases_ = exact ? exact->framePhases : uint8_t{Component::kAllFramePhases};
    raw->order_ = World::NextOrder();
    components_.push_back(std::move(c));
    // Activation comes last, when owner, type, phases and order are set.
    if (world_ && !staged_) world_->ActivateComponent(raw);
    return raw;
}

Component* GameObject::GetComponentByName(const std::string& typeName) const {
    const TypeInfo* wanted = TypeRegistry::Get().Find(typeName);
    for (auto& c : components_) {
        // A registered name also matches derived types; an unregistered one must equal the
        // component's type name.
        if (wanted && c->typeInfo() && c->typeInfo()->IsA(wanted)) return c.get();
        if (!wanted && c->typeInfo() && c->typeInfo()->name == typeName) return c.get();
    }
    return nullptr;
}

void GameObject::CollectInChildren(std::vector<GameObject*>& out, bool includeInactive) const {
    // An inactive object hides its whole subtree. Parents are added before their children.
    if (!includeInactive && !activeInHierarchy()) return;
    out.push_back(const_cast<GameObject*>(this));
    for (Transform* c : transform_->children()) c->gameObject()->CollectInChildren(out, includeInactive);
}

GameObject* GameObject::Find(const std::string& nameOrPath) { return World::Current()->Find(nameOrPath); }
GameObject* GameObject::FindWithTag(const std::string& t) { return World::Current()->FindWithTag(t); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
    return World::Current()->FindGameObjectsWithTag(t);
}

}  // namespace nr
