/*
 * Turns parsed JSON into field values and back: numbers, colours, records, object paths, template
 * names and scene actions. Readers check the JSON kind and report a bad value through the
 * LoadContext, whose Fail is relied on not to return, so code after a check may assume good input.
 * Object references take two steps: the path is read at once, and its lookup is queued with Defer.
 * A queued step holds the address of the destination and of the context, so neither may move or go
 * away before it runs.
 */
#include "platform/object/FieldCodec.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/object/FieldCodecRefs.h"
#include "platform/object/JsonText.h"
#include "platform/object/ObjectLoader.h"
#include "platform/object/TypeRegistry.h"
#include "platform/object/World.h"

namespace nr::codec {

namespace {
// Integers and floats are worded differently, so 2.5 given to an integer field reads "expected an
// integer, found a number".
const char* JsonKind(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unknown value";
    }
}
}  // namespace

// Declared [[noreturn]]: ReadInt, ReadColor and ReadPath end on this call without returning a
// value, so ctx.Fail must not come back.
void WrongKind(const nlohmann::json& v, const char* expected, LoadContext& ctx) {
    ctx.Fail(std::string("expected ") + expected + ", found " + JsonKind(v));
}

float ReadFloat(const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_number()) WrongKind(v, "a number", ctx);
    double d = v.get<double>();
    // A float field holds at most about 3.4e38; beyond it the value would become an infinity.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        ctx.Fail("the number " + JsonText::Excerpt(v) + " is out of range");
    return static_cast<float>(d);
}

// Takes a whole number in several spellings: 7, 7.0 and true give 7, 7 and 1, while 2.5 is
// refused.
int ReadInt(const nlohmann::json& v, LoadContext& ctx) {
    // A double holds every 32-bit integer exactly, so comparing against these limits loses
    // nothing.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Unsigned has to come first: is_number_integer is true for unsigned values as well, and one
    // above the int64 range would turn negative in the get<int64_t> below.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(hi)) ctx.Fail("the integer " + v.dump() + " is out of range");
        return static_cast<int>(v.get<uint64_t>());
    }
    if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (i < lo || i > hi) ctx.Fail("the integer " + v.dump() + " is out of range");
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (d == std::floor(d) && d >= lo && d <= hi) return static_cast<int>(d);
        // A whole number that gets this far lies outside the int range, such as 1e10. A fraction
        // falls through to the wrong-kind message.
        if (d == std::floor(d)) ctx.Fail("the integer " + JsonText::Excerpt(v) + " is out of range");
    }
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    WrongKind(v, "an integer", ctx);
}

// The length is checked before anything is written, and out must have room for n floats. A bad
// element fails after the ones before it have been stored.
void ReadFloats(const nlohmann::json& v, float* out, int n, LoadContext& ctx) {
    if (!v.is_array() || static_cast<int>(v.size()) != n)
        ctx.Fail("expected a list of " + std::to_string(n) + " numbers, found " + JsonText::Excerpt(v));
    for (int i = 0; i < n; ++i) out[i] = ReadFloat(v[i], ctx);
}

Color ReadColor(const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // Only seven or nine characters pass, and sscanf must then fill all three pairs: "#FF8000"
        // gives 255, 128 and 0, with alpha left at 255.
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
            std::sscanf(s.c_str() + 1, "%02x%02x%02x", &r, &g, &b) == 3) {
            if (s.size() == 9) std::sscanf(s.c_str() + 7, "%02x", &a);
            return Color::FromBytes(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), static_cast<int>(a));
        }
        ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        Color c;
        // Alpha starts at 1, so a list of three numbers gives an opaque colour.
        float f[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v.size(); ++i) f[i] = ReadFloat(v[i], ctx);
        c = {f[0], f[1], f[2], f[3]};
        return c;
    }
    WrongKind(v, "a colour ([r, g, b(, a)] or \"#RRGGBB\")", ctx);
}

// Walks the JSON keys and not the field table, so a field missing from the data keeps the value it
// already has. The table must belong to the real type of self, which the read functions receive as
// an untyped pointer.
void ReadStruct(void* self, const std::vector<FieldInfo>& fields, const nlohmann::json& v, LoadContext& ctx,
                const char* typeName) {
    if (!v.is_object()) WrongKind(v, "an object of fields", ctx);
    std::string outer = ctx.field;
    for (auto& [key, value] : v.items()) {
        const FieldInfo* f = nullptr;
        for (auto& fi : fields)
            if (fi.name == key) f = &fi;
        // Names grow with nesting: key "x" inside "spawn" becomes "spawn.x", so a failure can name
        // the full path.
        ctx.field = outer.empty() ? key : outer + "." + key;
        if (!f) ctx.Fail(std::string("unknown field of this ") + typeName);
        f->read(self, value, ctx);
    }
    // Without this, the caller's next error would be reported under the last key of this record.
    ctx.field = outer;
}

nlohmann::json WriteStruct(const void* self, const std::vector<FieldInfo>& fields) {
    // An explicit object makes a record without fields come out as {} and not as null, which
    // ReadStruct would refuse.
    nlohmann::json o = nlohmann::json::object();
    for (auto& f : fields) o[f.name] = f.write(self);
    return o;
}

std::string ReadPath(const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_null()) return {};
    if (v.is_string()) return v.get<std::string>();
    // The contains test must come before the index, because operator[] on a const JSON object
    // requires the key to exist.
    if (v.is_object() && v.contains("ref") && v["ref"].is_string()) return v["ref"].get<std::string>();
    WrongKind(v, "an object path (\"Root/Child\" or {\"ref\": \"Root/Child\"})", ctx);
}

// The context's own lookup is tried first; the current world is searched when that is unset or
// finds nothing.
GameObject* ResolvePath(const std::string& path, LoadContext& ctx) {
    GameObject* go = ctx.resolvePath ? ctx.resolvePath(path) : nullptr;
    if (!go && World::Current()) go = World::Current()->FindByPath(path, true);
    if (!go) ctx.Fail("no object at path \"" + path + "\"");
    return go;
}

// No object becomes JSON null, which ReadPath reads back as an empty path.
nlohmann::json WritePath(const GameObject* go) {
    if (!go) return nullptr;
    return go->transform()->Path();
}

// Component type, method and argument kind are all checked while reading, so a misspelt name fails
// here and not when the action is used. Only the object lookups wait.
void ReadAction(SceneAction& a, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_object()) WrongKind(v, "an action {target, component, method, arg}", ctx);
    for (auto& [key, value] : v.items())
        if (key != "target" && key != "component" && key != "method" && key != "arg")
            ctx.Fail("unknown key \"" + key + "\" in an action");
    if (!v.contains("target") || !v.contains("method") || !v.contains("component"))
        ctx.Fail("an action needs target, component and method");
    a.targetPath = ReadPath(v["target"], ctx);
    if (!v["component"].is_string() || !v["method"].is_string()) ctx.Fail("action component and method are texts");
    a.component = v["component"].get<std::string>();
    a.method = v["method"].get<std::string>();
    const TypeInfo* t = TypeRegistry::Get().Find(a.component);
    if (!t) ctx.Fail("action names unknown component type \"" + a.component + "\"");
    const MethodInfo* m = t->FindMethod(a.method);
    if (!m) ctx.Fail("component type " + a.component + " has no operation \"" + a.method + "\"");
    a.hasArg = v.contains("arg");
    if (a.hasArg) {
        const nlohmann::json& arg = v["arg"];
        switch (m->arg) {
            case ArgKind::None:
                // Fail does not return, so this case cannot run on into the next one.
                ctx.Fail("operation \"" + a.method + "\" takes no argument");
            case ArgKind::Int:
                a.arg = ReadInt(arg, ctx);
                break;
            case ArgKind::Float:
                a.arg = ReadFloat(arg, ctx);
                break;
            case ArgKind::Bool:
                if (!arg.is_boolean()) WrongKind(arg, "a boolean argument", ctx);
                a.arg = arg.get<bool>();
                break;
            case ArgKind::Text:
                if (!arg.is_string()) WrongKind(arg, "a text argument", ctx);
                a.arg = arg.get<std::string>();
                break;
            // Only the path is known at this point. A null argument gives an empty path and queues
            // no lookup.
            case ArgKind::Object: {
                std::string p = ReadPath(arg, ctx);
                SceneAction* slot = &a;
                if (!p.empty()) ctx.Defer([slot, p, &ctx] { slot->arg = Ref<GameObject>(ResolvePath(p, ctx)); });
                break;
            }
        }
    }
    // The path is copied into the closure but the action is held by address, so it must stay in
    // place until the deferred step has run.
    SceneAction* slot = &a;
    std::string path = a.targetPath;
    ctx.Defer([slot, path, &ctx] { slot->target = ResolvePath(path, ctx); });
}

}  // namespace nr::codec

namespace nr {

// Loads the template only to prove that it can be loaded; the result is dropped and the name kept.
// A LoadError is reported again through ctx, together with the template's name.
void FieldCodec<TemplateRef>::Read(TemplateRef& f, const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_null()) {
        f.name.clear();
        return;
    }
    if (!v.is_string()) codec::WrongKind(v, "a template name", ctx);
    f.name = v.get<std::string>();
    try {
        ObjectLoader::TemplateData(f.name);
    } catch (const LoadError& e) {
        ctx.Fail(std::string("template \"") + f.name + "\" cannot be loaded (" + e.what() + ")");
    }
}

// A live target is written by its current path, so a rename or move since loading is kept. The
// path that was read is used only while no target is set.
nlohmann::json FieldCodec<SceneAction>::Write(const SceneAction& f) {
    nlohmann::json o = {
        {"target", f.target ? nlohmann::json(f.target->transform()->Path()) : nlohmann::json(f.targetPath)},
        {"component", f.component},
        {"method", f.method}};
    if (f.hasArg) {
        std::visit(
            [&](auto&& x) {
                using X = std::decay_t<decltype(x)>;
                // An empty variant adds no "arg" key, even with hasArg set.
                if constexpr (std::is_same_v<X, std::monostate>) {
                } else if constexpr (std::is_same_v<X, Ref<GameObject>>) {
                    o["arg"] = codec::WritePath(x.get());
                } else {
                    o["arg"] = x;
                }
            },
            f.arg);
    }
    return o;
}

}  // namespace nr
