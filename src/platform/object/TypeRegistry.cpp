/*
 * Keeps one process-wide table of component types and answers lookups by name or by C++ type.
 * byName_ owns every TypeInfo and byType_ points to the same objects; nothing is ever removed, so
 * the pointers handed out last as long as the registry. A lookup that finds nothing returns null.
 */
#include "platform/object/TypeRegistry.h"

#include "platform/object/Debug.h"

namespace nr {

const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Text:
            return "text";
        case ArgKind::Object:
            return "object";
    }
    return "?";
}

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    // Goes front to back, so inherited fields, which Add copies in first, are met before the
    // type's own.
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
    // Later registrations (the derived type's) win over inherited ones.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    // A type counts as its own kind, and a null other matches nothing.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry r;
    return r;
}

const TypeInfo* TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    auto existing = byName_.find(info->name);
    if (existing != byName_.end()) return existing->second.get();  // registered twice: keep the first
    // Taken before the move below empties info; the TypeInfo itself stays where it is.
    const TypeInfo* raw = info.get();
    byType_[info->type] = raw;
    byName_[info->name] = std::move(info);
    return raw;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    // The map is ordered, so the list comes out sorted by name.
    for (auto& [n, t] : byName_) out.push_back(t.get());
    return out;
}

}  // namespace nr
