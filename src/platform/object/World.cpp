/*
 * Creates, activates, finds and copies the objects of a world. CreateObject makes an object live
 * at once, while a staged object stays silent until CommitStaged wakes its whole tree or
 * DiscardStaged frees it. Both ways lead to ActivateComponent, which uses flags on the component
 * to call Awake once and OnEnable once per activation, then queues it for Start. objects_ owns the
 * objects in any order, while roots_ keeps the top-level ones in order for the searches.
 */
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
// Shared by all worlds, so order numbers are unique across them; the first one handed out is 1.
uint64_t g_order = 0;
}  // namespace

uint64_t World::NextOrder() { return ++g_order; }

namespace detail {
double ScaledClock() { return Time::time; }
double RealClock() { return Time::unscaledTime; }
}  // namespace detail

World* World::Current() { return g_current; }

size_t World::NewSystemSlot() {
    // Counts across all worlds: a system type has the same slot in every world's systemCache_.
    static size_t next = 0;
    return next++;
}
void World::SetCurrent(World* w) { g_current = w; }

World::World() {
    if (!g_current) g_current = this;
    scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
    World* prev = g_current;
    // Makes this world current during teardown, so that callbacks using the static helpers act on
    // it and not on another world. Afterwards the previous world is restored, or null if this one
    // was current.
    g_current = this;
    Clear();
    // The cache holds raw pointers into systems_, so it goes first.
    systemCache_.clear();
    systems_.clear();
    g_current = prev == this ? nullptr : prev;
}

// ---- objects ----

GameObject* World::NewObject(const std::string& name, bool staged) {
    auto go = std::make_unique<GameObject>(name);
    GameObject* raw = go.get();
    raw->world_ = this;
    raw->staged_ = staged;
    // The object takes its number before its transform does, which keeps an object ahead of its
    // own components in creation order.
    raw->order_ = NextOrder();
    auto t = std::make_unique<Transform>();
    raw->transform_ = t.get();
    t->gameObject_ = raw;
    t->typeInfo_ = TypeRegistry::Get().Find(std::type_index(typeid(Transform)));
    // Without a registered Transform type, all phases are assumed.
    t->phases_ = t->typeInfo_ ? t->typeInfo_->framePhases : uint8_t{Component::kAllFramePhases};
    t->order_ = NextOrder();
    raw->components_.push_back(std::move(t));
    // The index the object is about to get; TakeObject depends on it to find the object without a
    // search.
    raw->objectSlot_ = objects_.size();
    objects_.push_back(std::move(go));
    return raw;
}

std::unique_ptr<GameObject> World::TakeObject(GameObject* go) {
    size_t slot = go->objectSlot_;
    if (slot >= objects_.size() || objects_[slot].get() != go) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    // Fills the gap with the last object: taking slot 1 of 5 moves the object from slot 4 to slot
    // 1 and updates its objectSlot_. When the last object itself is taken, this must be skipped,
    // since its entry is already null and would be dereferenced.
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->objectSlot_ = slot;
    }
    objects_.pop_back();
    return owned;
}

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
    GameObject* raw = NewObject(name, false);
    AddRoot(raw);
    // Passing false keeps the local values, so the new object is placed relative to its parent.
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
        AddRoot(raw);
    }
    return raw;
}

void World::OnObjectAdded(GameObject* go) {
    if (go->staged_ || !go->activeInHierarchy()) return;
    // Loops by index because Awake or OnEnable may add components, and growing the vector would
    // invalidate iterators.
    for (size_t i = 0; i < go->components_.size(); ++i) ActivateComponent(go->components_[i].get());
}

void World::ActivateComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (go->staged_ || !go->activeInHierarchy() || c->destroyPending_) return;
    if (!c->awoken_) {
        // Set before the call, so that a nested activation from inside Awake does not run it
        // again.
        c->awoken_ = true;
        c->Awake();
    }
    // Checks the active state again, since Awake may have switched the object or the component
    // off.
    if (c->enabled.value_ && !c->enabledCalled_ && go->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
        NotifyActiveChanged(c, true);
        // A component that has already started is not queued again when it is re-enabled.
        if (!c->started_) pendingStart_.push_back(c);
    }
}

void World::NotifyActiveChanged(Component* c, bool active) {
    for (auto& s : systems_) s->OnActiveChanged(c, active);
}

void World::SetComponentEnabled(Component* c, bool value) {
    GameObject* go = c->gameObject_;
    // Nothing to call yet: ActivateComponent reads the enabled value once the object becomes
    // active.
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

// wasActive must be read before the change that is being applied; if the state ends up the same,
// no callbacks run.
void World::RefreshActive(GameObject* go, bool wasActive) {
    bool now = go->activeInHierarchy();
    if (now == wasActive) return;
    std::vector<GameObject*> tree;
    go->CollectInChildren(tree, true);
    if (now) {
        for (GameObject* o : tree) {
            // A child may be switched off itself, or by a callback earlier in this loop, even
            // though its parent is now active.
            if (!o->activeInHierarchy()) continue;
            for (size_t i = 0; i < o->components_.size(); ++i) ActivateComponent(o->components_[i].get());
        }
    } else {
        for (GameObject* o : tree)
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                // The whole tree is inactive by now, so this flag is what tells which components
                // had OnEnable and are owed OnDisable.
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    StopRoutines(c);
                    c->OnDisable();
                    NotifyActiveChanged(c, false);
                }
            }
    }
}

bool World::IsRoot(const GameObject* go) const { return go->rootSlot_ >= 0; }

void World::AddRoot(GameObject* go) {
    if (go->rootSlot_ >= 0) return;
    go->rootSlot_ = static_cast<int64_t>(roots_.size());
    roots_.push_back(go);
}

// Leaves a hole, so removing many roots (a scene's teardown) costs each O(1); the next read of
// the list closes the holes in one pass.
void World::RemoveRoot(GameObject* go) {
    if (go->rootSlot_ < 0) return;
    roots_[static_cast<size_t>(go->rootSlot_)] = nullptr;
    go->rootSlot_ = -1;
    ++rootHoles_;
}

// Closes the gaps in place and keeps the order: [A, null, C] becomes [A, C], with C's slot going
// from 2 to 1. Writing never overtakes reading, as n grows only on entries that are kept.
void World::CompactRoots() const {
    size_t n = 0;
    for (GameObject* r : roots_)
        if (r) {
            r->rootSlot_ = static_cast<int64_t>(n);
            roots_[n++] = r;
        }
    roots_.resize(n);
    rootHoles_ = 0;
}

void World::CommitStaged(GameObject* root) {
    std::vector<GameObject*> tree;
    root->CollectInChildren(tree, true);
    // Clears the flag on the whole tree before the first callback, because ActivateComponent
    // ignores staged objects.
    for (GameObject* o : tree) {
        o->staged_ = false;
        o->activeCache_ = -1;
    }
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
    // Components woken above get only OnEnable here. One that was added during the Awake pass and
    // missed by it gets its Awake now, just before its OnEnable.
    for (GameObject* o : tree) {
        if (!o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) ActivateComponent(o->components_[i].get());
    }
}

void World::DiscardStaged(GameObject* root) {
    std::vector<GameObject*> tree;
    root->CollectInChildren(tree, true);
    // Unlinks the root first, so that the parent's child list keeps no pointer to a freed object.
    // RemoveRoot does nothing if the root had a parent.
    if (root->transform_->parent()) root->transform_->parent()->RemoveChild(root->transform_);
    RemoveRoot(root);
    // The returned owner is dropped at once, which frees the object.
    for (GameObject* o : tree) TakeObject(o);
}

std::vector<GameObject*> World::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    // Walks down from the roots because objects_ has no meaningful order.
    for (GameObject* r : roots()) r->CollectInChildren(out, includeInactive);
    if (!includeInactive) return out;
    return out;
}

GameObject* World::FindByPath(const std::string& path, bool includeInactive) const {
    size_t slash = path.find('/');
    // For "Canvas/Panel/Button" this is "Canvas", and "Panel/Button" is searched below it. Without
    // a slash the whole path is the root name. Roots may share a name, so a miss under one moves
    // on to the next.
    std::string rootName = path.substr(0, slash);
    for (GameObject* r : roots()) {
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
    // With a slash the search starts at a root; a plain name matches at any depth. Both skip
    // inactive objects.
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
    // Sets the world pose after parenting, so the parent's own pose does not shift the copy.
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

}  // namespace nr
