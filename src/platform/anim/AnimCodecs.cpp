/*
 * Turns clip and controller fields into asset references and back. Names are looked up in
 * AnimationLibrary, inline clips are parsed on the spot, and problems are reported through the
 * load context.
 */
#include "platform/anim/AnimCodecs.h"

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationLibrary.h"
#include "platform/object/LoadError.h"

namespace nr {

void FieldCodec<AnimationClipRef>::Read(AnimationClipRef& f, const nlohmann::json& v, LoadContext& ctx) {
    // Cleared first, so a null value or a failed read does not leave the previous clip in the
    // field.
    f.reset();
    if (v.is_null()) return;
    if (v.is_object()) {
        // The parser reports errors by throwing LoadError; this hands its message to the context
        // like the other failures.
        try {
            f = AnimationClip::FromJson(v, "", "inline clip");
        } catch (const LoadError& e) {
            ctx.Fail(e.what());
        }
        return;
    }
    if (!v.is_string()) codec::WrongKind(v, "a clip name or a clip", ctx);
    std::string error;
    f = AnimationLibrary::GetClip(v.get<std::string>(), &error);
    if (!f) ctx.Fail("animation clip: " + error);
}

// An empty reference and a nameless clip both come out as null.
nlohmann::json FieldCodec<AnimationClipRef>::Write(const AnimationClipRef& f) {
    if (!f || f->name.empty()) return nullptr;
    return f->name;
}

void FieldCodec<AnimatorControllerRef>::Read(AnimatorControllerRef& f, const nlohmann::json& v, LoadContext& ctx) {
    f.reset();
    if (v.is_null()) return;
    if (!v.is_string()) codec::WrongKind(v, "a controller name", ctx);
    std::string error;
    f = AnimationLibrary::GetController(v.get<std::string>(), &error);
    if (!f) ctx.Fail("animation controller: " + error);
}

nlohmann::json FieldCodec<AnimatorControllerRef>::Write(const AnimatorControllerRef& f) {
    if (!f || f->name.empty()) return nullptr;
    return f->name;
}

}  // namespace nr
