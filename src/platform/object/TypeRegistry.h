/*
 * Describes component types at run time, so that code can create them, read and write their fields
 * and call their methods by name. NR_COMPONENT gives a class its name, its base and the head of
 * its Reflect function. TypeRegistry::Add fills a TypeInfo, starting from a copy of the base's
 * entries, and hands a TypeBuilder to Reflect, whose Field and Method calls append closures that
 * hide the concrete types. A base must be added before the types derived from it, because Add
 * looks it up only once.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/object/ActionArg.h"
#include "platform/object/Component.h"
#include "platform/object/FieldCodec.h"
#include "platform/object/LoadContext.h"

namespace nr {

class Component;
class GameObject;

enum class ArgKind { None, Int, Float, Bool, Text, Object };
const char* ArgKindName(ArgKind k);

// One data field of a registered type.
struct FieldInfo {
    std::string name;
    std::string kind;
    // self is cast without a check to the class whose builder added the field, so it must be the
    // address of that class's part of the object.
    std::function<void(void* self, const nlohmann::json& value, LoadContext& ctx)> read;
    std::function<nlohmann::json(const void* self)> write;
};

// One bindable operation of a registered type, callable from scene-bound actions.
struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Casts the component without a check to the type whose builder added the method; the caller
    // must pass one of that type or derived from it.
    std::function<void(Component* self, const ActionArg& arg)> invoke;
};

// A registered component type: its factory, its fields for data and its bindable operations.
class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    std::type_index type = typeid(void);
    // Empty for an abstract type, so test it before calling.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    uint8_t framePhases = 7;  // the per-frame hooks the class overrides (FramePhasesOf)

    const FieldInfo* FindField(const std::string& n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
    bool IsA(const TypeInfo* other) const;
};

// Builds the field list of a plain record or component.
template <class S>
class StructBuilder {
public:
    explicit StructBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}
    // Only the member pointer is captured, so one FieldInfo serves every instance. The result is a
    // StructBuilder, which has no Method: in a chain, Method calls must come before Field calls.
    template <class F>
    StructBuilder& Field(const std::string& name, F S::*member) {
        fields_.push_back(FieldInfo{
            name, FieldCodec<F>::Kind(),
            [member](void* self, const nlohmann::json& v, LoadContext& ctx) {
                FieldCodec<F>::Read(static_cast<S*>(self)->*member, v, ctx);
            },
            [member](const void* self) { return FieldCodec<F>::Write(static_cast<const S*>(self)->*member); }});
        return *this;
    }

protected:
    // Borrowed, so the vector must outlive the builder.
    std::vector<FieldInfo>& fields_;
};

// Adds bindable methods to the field building above. Each is stored as a closure over a member
// function pointer that turns the ActionArg into the parameter type; any return value is dropped.
template <class T>
class TypeBuilder : public StructBuilder<T> {
public:
    TypeBuilder(std::vector<FieldInfo>& f, std::vector<MethodInfo>& m) : StructBuilder<T>(f), methods_(m) {}

    template <class R>
    TypeBuilder& Method(const std::string& name, R (T::*fn)()) {
        methods_.push_back(
            {name, ArgKind::None, [fn](Component* c, const ActionArg&) { (static_cast<T*>(c)->*fn)(); }});
        return *this;
    }
    template <class R, class A>
    TypeBuilder& Method(const std::string& name, R (T::*fn)(A)) {
        using D = std::decay_t<A>;
        // The decayed type picks the kind, so a const std::string& parameter counts as Text.
        ArgKind k = KindOf<D>();
        methods_.push_back(
            {name, k, [fn](Component* c, const ActionArg& a) { (static_cast<T*>(c)->*fn)(ArgAs<D>(a)); }});
        return *this;
    }

private:
    template <class D>
    static constexpr ArgKind KindOf() {
        // bool has to be tested first, because it is an integral type too and would otherwise be
        // reported as Int.
        if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
        else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>) return ArgKind::Int;
        else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
        else if constexpr (std::is_same_v<D, std::string>) return ArgKind::Text;
        else return ArgKind::Object;
    }
    template <class D>
    static D ArgAs(const ActionArg& a) {
        if constexpr (std::is_same_v<D, bool>) {
            if (auto p = std::get_if<bool>(&a)) return *p;
            if (auto p = std::get_if<int>(&a)) return *p != 0;
            return false;
        } else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>) {
            // An int is taken as it is and a float is cut toward zero, so 2.9 gives 2 and -2.9
            // gives -2. Any other kind of argument gives the zero value.
            if (auto p = std::get_if<int>(&a)) return static_cast<D>(*p);
            if (auto p = std::get_if<float>(&a)) return static_cast<D>(static_cast<int>(*p));
            return D{};
        } else if constexpr (std::is_floating_point_v<D>) {
            if (auto p = std::get_if<float>(&a)) return *p;
            if (auto p = std::get_if<int>(&a)) return static_cast<D>(*p);
            return D{};
        } else if constexpr (std::is_same_v<D, std::string>) {
            if (auto p = std::get_if<std::string>(&a)) return *p;
            return {};
        } else {
            // go stays null when the argument holds no object reference, and ObjectArg then yields
            // null for pointer parameters.
            GameObject* go = nullptr;
            if (auto p = std::get_if<Ref<GameObject>>(&a)) go = p->get();
            return ObjectArg<D>(go);
        }
    }
    template <class D>
    static D ObjectArg(GameObject* go);

    std::vector<MethodInfo>& methods_;
};

// Every registered component type, by name and by C++ type.
class TypeRegistry {
public:
    static TypeRegistry& Get();

    template <class T>
    const TypeInfo* Add() {
        auto info = std::make_unique<TypeInfo>();
        info->name = T::TypeName;
        info->type = typeid(T);
        info->framePhases = FramePhasesOf<T>();
        if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::unique_ptr<Component>(new T()); };
        // Null when the base has not been added yet; the type then inherits no fields or methods.
        if constexpr (requires { typename T::BaseType; }) info->base = Find(typeid(typename T::BaseType));
        if (info->base) {
            // Copied before Reflect runs, so the type's own entries follow the inherited ones.
            // FindMethod relies on this order when it searches from the back.
            info->fields = info->base->fields;
            info->methods = info->base->methods;
        }
        TypeBuilder<T> b(info->fields, info->methods);
        if constexpr (requires { T::Reflect(b); }) T::Reflect(b);
        return Insert(std::move(info));
    }
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index t) const;
    std::vector<const TypeInfo*> All() const;

private:
    const TypeInfo* Insert(std::unique_ptr<TypeInfo> info);
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

// Declares the registration table of a component class: its name, its base and Reflect.
#define NR_COMPONENT(Type, Base)                   \
public:                                            \
    static constexpr const char* TypeName = #Type; \
    using BaseType = Base;                         \
    static void Reflect(::nr::TypeBuilder<Type>& t)

}  // namespace nr

#include "platform/object/GameObject.h"
#include "platform/object/FieldCodecRefs.h"

namespace nr {
// Defined down here because the call to GetComponent needs the full GameObject class, which is
// only declared at the top.
template <class T>
template <class D>
D TypeBuilder<T>::ObjectArg(GameObject* go) {
    // A GameObject* parameter receives the object itself, another pointer type receives the
    // matching component found on it, and a parameter that is no pointer gets a default value.
    if constexpr (std::is_same_v<D, GameObject*>) return go;
    else if constexpr (std::is_pointer_v<D>) return go ? go->GetComponent<std::remove_pointer_t<D>>() : nullptr;
    else return D{};
}
}  // namespace nr
