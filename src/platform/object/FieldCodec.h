/*
 * Maps C++ field types to JSON at compile time: FieldCodec<T> supplies a Read, a Write and a Kind
 * label for the type. A Read stores a value or fails through the LoadContext, and the list and
 * array codecs call the codec of their element type, so types can be nested. Number parsing and
 * range checks sit in the shared codec functions, which the scalar, vector and colour codecs use.
 * Records work through a table of FieldInfo whose Fields() body is in FieldCodecRefs.h, so code
 * that reads or writes a record needs that header as well.
 */
#pragma once
#include <array>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Math.h"
#include "platform/object/LoadContext.h"

namespace nr {

template <class S>
class StructBuilder;
// A declaration is enough for the signatures here, which only refer to vectors of it; touching the
// elements needs the full type.
struct FieldInfo;

// How a field type is read from and written to scene data. Specialise for new field types
// (assets, references); plain records with a static Reflect(StructBuilder<S>&) and enums
// work without one.
template <class T, class Enable = void>
struct FieldCodec;

// Names for an enumeration's values, so data may write "touch" as well as 2.
template <class E>
struct EnumNames {
    // Each enum type has its own table, created on first use, so it can be filled during static
    // initialisation in whatever order files are set up.
    static std::map<std::string, int>& Map() {
        static std::map<std::string, int> m;
        return m;
    }
    // Replaces the whole table, so a second call for the same enum drops the earlier names.
    static void Set(std::initializer_list<std::pair<const std::string, int>> names) { Map() = names; }
};

namespace codec {
[[noreturn]] void WrongKind(const nlohmann::json& v, const char* expected, LoadContext& ctx);
float ReadFloat(const nlohmann::json& v, LoadContext& ctx);
int ReadInt(const nlohmann::json& v, LoadContext& ctx);
// Reads [x, y, ...] of exactly n numbers.
void ReadFloats(const nlohmann::json& v, float* out, int n, LoadContext& ctx);
Color ReadColor(const nlohmann::json& v, LoadContext& ctx);
// Reads the fields of a record from a JSON object, rejecting unknown names.
void ReadStruct(void* self, const std::vector<FieldInfo>& fields, const nlohmann::json& v, LoadContext& ctx,
                const char* typeName);
nlohmann::json WriteStruct(const void* self, const std::vector<FieldInfo>& fields);
}  // namespace codec

template <>
struct FieldCodec<bool> {
    static const char* Kind() { return "bool"; }
    // Integers are accepted too, 0 as false and others as true. 1.0 is refused, because the JSON
    // library stores it as a float.
    static void Read(bool& f, const nlohmann::json& v, LoadContext& ctx) {
        if (v.is_boolean()) f = v.get<bool>();
        else if (v.is_number_integer()) f = v.get<int64_t>() != 0;
        else codec::WrongKind(v, "a boolean", ctx);
    }
    static nlohmann::json Write(const bool& f) { return f; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const char* Kind() { return "int"; }
    // ReadInt does the checking, so 3.0 and true are also taken, as 3 and 1.
    static void Read(T& f, const nlohmann::json& v, LoadContext& ctx) { f = static_cast<T>(codec::ReadInt(v, ctx)); }
    static nlohmann::json Write(const T& f) { return f; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static const char* Kind() { return "float"; }
    // Both widths pass through ReadFloat, so a double field gets float precision and the same
    // range limit.
    static void Read(T& f, const nlohmann::json& v, LoadContext& ctx) { f = static_cast<T>(codec::ReadFloat(v, ctx)); }
    static nlohmann::json Write(const T& f) { return f; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static const char* Kind() { return "enum"; }
    // A text must match a registered name exactly, including capitals. A number is not looked up
    // in the table, so a value without a name can still be loaded.
    static void Read(T& f, const nlohmann::json& v, LoadContext& ctx) {
        if (v.is_string()) {
            auto& m = EnumNames<T>::Map();
            auto it = m.find(v.get<std::string>());
            if (it == m.end()) ctx.Fail("unknown value \"" + v.get<std::string>() + "\"");
            f = static_cast<T>(it->second);
        } else {
            f = static_cast<T>(codec::ReadInt(v, ctx));
        }
    }
    // The map is sorted by name, so of two names for one value the alphabetically first is
    // written: with "press" and "touch" both 2, the value 2 becomes "press". A value without a
    // name is written as its number, which Read accepts.
    static nlohmann::json Write(const T& f) {
        for (auto& [n, i] : EnumNames<T>::Map())
            if (i == static_cast<int>(f)) return n;
        return static_cast<int>(f);
    }
};

template <>
struct FieldCodec<std::string> {
    static const char* Kind() { return "text"; }
    static void Read(std::string& f, const nlohmann::json& v, LoadContext& ctx) {
        if (!v.is_string()) codec::WrongKind(v, "a text", ctx);
        f = v.get<std::string>();
    }
    static nlohmann::json Write(const std::string& f) { return f; }
};

template <>
struct FieldCodec<Vector2> {
    static const char* Kind() { return "vector2"; }
    // Fills both members through the address of x, which needs x and y to be neighbouring floats
    // in that order.
    static void Read(Vector2& f, const nlohmann::json& v, LoadContext& ctx) { codec::ReadFloats(v, &f.x, 2, ctx); }
    static nlohmann::json Write(const Vector2& f) { return {f.x, f.y}; }
};

template <>
struct FieldCodec<Vector3> {
    static const char* Kind() { return "vector3"; }
    // The same layout rule holds here: x, y and z must follow each other in memory.
    static void Read(Vector3& f, const nlohmann::json& v, LoadContext& ctx) { codec::ReadFloats(v, &f.x, 3, ctx); }
    static nlohmann::json Write(const Vector3& f) { return {f.x, f.y, f.z}; }
};

template <>
struct FieldCodec<Vector4> {
    static const char* Kind() { return "vector4"; }
    static void Read(Vector4& f, const nlohmann::json& v, LoadContext& ctx) { codec::ReadFloats(v, &f.x, 4, ctx); }
    static nlohmann::json Write(const Vector4& f) { return {f.x, f.y, f.z, f.w}; }
};

// Rotations are written as Euler angles in degrees [x, y, z].
template <>
struct FieldCodec<Quaternion> {
    static const char* Kind() { return "rotation"; }
    static void Read(Quaternion& f, const nlohmann::json& v, LoadContext& ctx) {
        Vector3 e;
        codec::ReadFloats(v, &e.x, 3, ctx);
        f = Quaternion::Euler(e);
    }
    // Several angle triples describe the same rotation, so the numbers written may differ from the
    // ones that were read.
    static nlohmann::json Write(const Quaternion& f) {
        Vector3 e = f.eulerAngles();
        return {e.x, e.y, e.z};
    }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static const char* Kind() { return "color"; }
    static void Read(Color& f, const nlohmann::json& v, LoadContext& ctx) { f = codec::ReadColor(v, ctx); }
    // Four numbers are written even when the colour was read from a hex text or from three
    // numbers.
    static nlohmann::json Write(const Color& f) { return {f.r, f.g, f.b, f.a}; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static const char* Kind() { return "list"; }
    static void Read(std::vector<T>& f, const nlohmann::json& v, LoadContext& ctx) {
        if (!v.is_array()) codec::WrongKind(v, "a list", ctx);
        // Reserve first: reference fix-ups keep pointers to the elements.
        f.clear();
        f.resize(v.size());
        std::string field = ctx.field;
        for (size_t i = 0; i < v.size(); ++i) {
            // Element 2 of "waves" is reported as "waves[2]". Building on the saved name keeps the
            // indexes from piling up.
            ctx.field = field + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(f[i], v[i], ctx);
        }
        ctx.field = field;
    }
    static nlohmann::json Write(const std::vector<T>& f) {
        nlohmann::json a = nlohmann::json::array();
        for (const T& e : f) a.push_back(FieldCodec<T>::Write(e));
        return a;
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static const char* Kind() { return "array"; }
    // A shorter list is allowed: [1, 2] read into four elements sets the first two and leaves the
    // others as they were. A longer one is refused before anything is stored.
    static void Read(std::array<T, N>& f, const nlohmann::json& v, LoadContext& ctx) {
        if (!v.is_array() || v.size() > N) codec::WrongKind(v, "a list of at most the array's size", ctx);
        for (size_t i = 0; i < v.size(); ++i) FieldCodec<T>::Read(f[i], v[i], ctx);
    }
    static nlohmann::json Write(const std::array<T, N>& f) {
        nlohmann::json a = nlohmann::json::array();
        for (const T& e : f) a.push_back(FieldCodec<T>::Write(e));
        return a;
    }
};

// Plain records (tuning structs) with a static Reflect(StructBuilder<S>&).
template <class S>
concept ReflectedStruct = requires(StructBuilder<S>& b) {
    // The type needs a static Reflect that accepts a StructBuilder of itself. Types with virtual
    // functions are ruled out by the second condition, even if they have one.
    S::Reflect(b);
}
&&!std::is_polymorphic_v<S>;

template <ReflectedStruct S>
struct FieldCodec<S> {
    static const char* Kind() { return "record"; }
    // The table is built once, by running S::Reflect on the first call, and then shared by the
    // reads and writes of S.
    static const std::vector<FieldInfo>& Fields();
    // Fields that the data leaves out keep what f held before, so the record's own defaults
    // survive.
    static void Read(S& f, const nlohmann::json& v, LoadContext& ctx) {
        codec::ReadStruct(&f, Fields(), v, ctx, "record");
    }
    static nlohmann::json Write(const S& f) { return codec::WriteStruct(&f, Fields()); }
};

}  // namespace nr
