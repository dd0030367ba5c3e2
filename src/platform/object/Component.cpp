/*
 * Connects a component to its object, its registered type and the current world. Timed calls and
 * coroutines are handed to World::Current() with the component as owner, so a world must exist
 * before they are used. Calls by name are looked up in the type info, which unregistered classes
 * lack. The cast tables here are shared by all instances of a concrete class and back As and
 * ClassFact.
 */
#include "platform/object/Component.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/object/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/object/TypeRegistry.h"
#include "platform/object/World.h"

namespace nr {

namespace detail {
// Components cache the returned pointer. Each table is allocated separately, so its address stays
// the same when the map rehashes.
ComponentCasts* CastsOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentCasts>> tables;
    auto& slot = tables[std::type_index(type)];
    if (!slot) slot = std::make_unique<ComponentCasts>();
    return slot.get();
}

// Numbers are handed out once and index every class's table, so casts and facts never share a
// slot.
int NewClassSlot() {
    static int next = 0;
    return next++;
}
}  // namespace detail

void Component::SetClassFact(int slot, int32_t value) {
    auto& v = Casts().slots;
    // Tables grow on demand: storing slot 5 in a table of 2 resizes it to 6, and slots 2 to 4 read
    // kUnknown.
    if (v.size() <= static_cast<size_t>(slot))
        v.resize(static_cast<size_t>(slot) + 1, detail::ComponentCasts::kUnknown);
    v[static_cast<size_t>(slot)] = value;
}

EnabledFlag& EnabledFlag::operator=(bool v) {
    // Going through SetEnabled lets the world hear of the change; writing value_ directly would
    // skip that.
    owner_->SetEnabled(v);
    return *this;
}

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
    // Static, so the returned reference stays valid for a component without an object.
    static const std::string none;
    return gameObject_ ? gameObject_->tag : none;
}

bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->tag == t; }

bool Component::isActiveAndEnabled() const { return enabled.value_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    // Assigning the current value must not notify the world again.
    if (enabled.value_ == value) return;
    enabled.value_ = value;
    // Without an object in a world only the flag is stored.
    if (gameObject_ && gameObject_->world()) gameObject_->world()->SetComponentEnabled(this, value);
}

void Component::Invoke(const std::string& method, float delay) {
    // The name is resolved now, not when the delay ends, so an unknown operation, or one that
    // takes an argument, warns at once and schedules nothing.
    const MethodInfo* m = typeInfo_ ? typeInfo_->FindMethod(method) : nullptr;
    if (!m || m->arg != ArgKind::None) {
        Debug::Warnf("Invoke: {} has no operation \"{}\" without arguments", typeInfo_ ? typeInfo_->name : "component",
                     method);
        return;
    }
    auto fn = m->invoke;
    // The lambda holds a bare `this`, so the entry must not fire after the component is gone.
    // Passing the component and name lets CancelInvoke find it.
    World::Current()->AddInvoke(
        this, method, [this, fn] { fn(this, {}); }, delay, 0, false);
}

void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
    const MethodInfo* m = typeInfo_ ? typeInfo_->FindMethod(method) : nullptr;
    if (!m || m->arg != ArgKind::None) {
        Debug::Warnf("InvokeRepeating: {} has no operation \"{}\" without arguments",
                     typeInfo_ ? typeInfo_->name : "component", method);
        return;
    }
    auto fn = m->invoke;
    World::Current()->AddInvoke(
        this, method, [this, fn] { fn(this, {}); }, delay, rate, true);
}

// Here callName is only a label for CancelInvoke and IsInvoking; it need not be a registered
// operation.
void Component::Invoke(const std::string& callName, std::function<void()> fn, float delay) {
    World::Current()->AddInvoke(this, callName, std::move(fn), delay, 0, false);
}

void Component::InvokeRepeating(const std::string& callName, std::function<void()> fn, float delay, float rate) {
    World::Current()->AddInvoke(this, callName, std::move(fn), delay, rate, true);
}

// A null name stands for all timed calls of this component.
void Component::CancelInvoke() { World::Current()->CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& callName) { World::Current()->CancelInvokes(this, &callName); }
bool Component::IsInvoking(const std::string& callName) const { return World::Current()->IsInvoking(this, &callName); }
bool Component::IsInvoking() const { return World::Current()->IsInvoking(this, nullptr); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    return World::Current()->StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(const RoutineHandle& handle) { World::Current()->StopRoutine(handle); }
void Component::StopAllCoroutines() { World::Current()->StopRoutines(this); }

bool Component::SendMessage(const std::string& method, const ActionArg& arg) {
    const MethodInfo* m = typeInfo_ ? typeInfo_->FindMethod(method) : nullptr;
    // Unlike Invoke, a missing operation gives no warning; the caller learns of it from the
    // result. The argument is passed on without comparing its kind.
    if (!m) return false;
    m->invoke(this, arg);
    return true;
}

}  // namespace nr
