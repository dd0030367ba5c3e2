#pragma once
// Sprites in scene data: a sprite field holds a sprite name (see SpriteLibrary) or null.
#include "platform/object/FieldCodec.h"
#include "platform/ui/Sprite.h"

namespace nr {

template <>
struct FieldCodec<SpritePtr> {
    static const char* Kind() { return "sprite"; }
    static void Read(SpritePtr& f, const nlohmann::json& v, LoadContext& ctx);
    static nlohmann::json Write(const SpritePtr& f);
};

}  // namespace nr
