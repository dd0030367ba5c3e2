/*
 * Records component fields over time from traces given as text. Check tests a trace against the
 * type registry alone, so it needs no world; Sample looks the component up afresh in the current
 * world on each call, so no pointer is kept between steps. FixedStep appends what Sample finds to
 * each track, and Result gathers the tracks.
 */
#include "platform/app/TraceSystem.h"

#include "platform/object/Debug.h"
#include "platform/object/Time.h"
#include "platform/object/TypeRegistry.h"
#include "platform/object/World.h"

namespace nr {

TraceSystem::TraceSystem(const std::vector<std::string>& traces) {
    for (auto& s : traces) tracks_.push_back({s});
}

namespace {

// "[PATH:]Type.field.key" -> path, type, field (with its keys).
bool Split(const std::string& trace, std::string& path, std::string& type, std::string& field) {
    std::string rest = trace;
    path.clear();
    // The first colon ends the path and the first dot after it ends the type:
    // "Car:Wheel.setting.maxSpeed" gives "Car", "Wheel" and "setting.maxSpeed".
    if (auto colon = trace.find(':'); colon != std::string::npos) {
        path = trace.substr(0, colon);
        rest = trace.substr(colon + 1);
    }
    auto dot = rest.find('.');
    if (dot == std::string::npos) return false;
    type = rest.substr(0, dot);
    field = rest.substr(dot + 1);
    return true;
}

}  // namespace

bool TraceSystem::Check(const std::string& trace, std::string* error) {
    std::string path, type, field;
    auto fail = [&](const std::string& why) {
        if (error) *error = "--trace " + trace + ": " + why;
        return false;
    };
    if (!Split(trace, path, type, field)) return fail("expected [PATH:]Component.field");
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    if (!info) return fail("no component type \"" + type + "\"");
    // Only the field's own name is known to the type. Keys after it exist only in a written value,
    // so Sample reports those through badKey.
    std::string head = field.substr(0, field.find('.'));
    if (!info->FindField(head)) return fail(type + " has no field \"" + head + "\"");
    return true;
}

nlohmann::json TraceSystem::Sample(const std::string& trace, bool* badKey) {
    World* w = World::Current();
    if (!w) return nullptr;
    std::string rest = trace, path;
    if (auto colon = trace.find(':'); colon != std::string::npos) {
        path = trace.substr(0, colon);
        rest = trace.substr(colon + 1);
    }
    auto dot = rest.find('.');
    if (dot == std::string::npos) return nullptr;
    std::string type = rest.substr(0, dot);
    std::string field = rest.substr(dot + 1);
    Component* c = nullptr;
    if (!path.empty()) {
        if (GameObject* go = w->FindByPath(path, true)) c = go->GetComponentByName(type);
    } else {
        c = w->FindComponentByTypeName(type);
    }
    if (!c || !c->typeInfo()) return nullptr;
    // "setting.maxSpeed" walks into records.
    std::string head = field.substr(0, field.find('.'));
    const FieldInfo* f = c->typeInfo()->FindField(head);
    if (!f) return nullptr;
    nlohmann::json v = f->write(c);
    size_t pos = head.size();
    // pos stands on the dot before the next key. For "setting.maxSpeed" it starts at 7, takes
    // "maxSpeed" and ends at 16, the length; a plain field never enters the loop.
    while (pos < field.size()) {
        size_t next = field.find('.', pos + 1);
        std::string key = field.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
        if (!v.is_object() || !v.contains(key)) {
            if (badKey) *badKey = true;
            return nullptr;
        }
        // The json assignment takes its argument by value, so the child is copied before the
        // parent holding it is replaced.
        v = v[key];
        pos = next == std::string::npos ? field.size() : next;
    }
    return v;
}

void TraceSystem::FixedStep(float) {
    for (auto& t : tracks_) {
        bool badKey = false;
        nlohmann::json v = Sample(t.trace, &badKey);
        if (badKey && !t.warned) {
            t.warned = true;
            Debug::Warnf("--trace {}: the field has no such key; nothing is traced", t.trace);
        }
        // A step with nothing to read leaves a gap, not a null entry, so tracks can differ in
        // length.
        if (!v.is_null()) t.samples.push_back({Time::fixedTime, v});
    }
}

nlohmann::json TraceSystem::Result() const {
    nlohmann::json r = nlohmann::json::object();
    for (auto& t : tracks_) r[t.trace] = t.samples;
    return r;
}

}  // namespace nr
