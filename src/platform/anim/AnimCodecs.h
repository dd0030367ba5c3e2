#pragma once
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/object/FieldCodec.h"

namespace nr {

// Clip and controller fields in scene data: the asset's name under assets/anim/ ("rider/seated"),
// or null. A clip field may also hold an inline clip object.
template <>
struct FieldCodec<AnimationClipRef> {
    static const char* Kind() { return "animation clip"; }
    static void Read(AnimationClipRef& f, const nlohmann::json& v, LoadContext& ctx);
    static nlohmann::json Write(const AnimationClipRef& f);
};

template <>
struct FieldCodec<AnimatorControllerRef> {
    static const char* Kind() { return "animation controller"; }
    static void Read(AnimatorControllerRef& f, const nlohmann::json& v, LoadContext& ctx);
    static nlohmann::json Write(const AnimatorControllerRef& f);
};

}  // namespace nr
