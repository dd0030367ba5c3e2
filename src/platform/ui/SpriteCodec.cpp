/*
 * Stores a sprite field in scene data by name alone: null clears it, a string is looked up in
 * SpriteLibrary, and writing gives back the name or null.
 */
#include "platform/ui/SpriteCodec.h"

#include "platform/ui/SpriteLibrary.h"

namespace nr {

void FieldCodec<SpritePtr>::Read(SpritePtr& f, const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_null()) {
        f.reset();
        return;
    }
    if (!v.is_string()) codec::WrongKind(v, "a sprite name", ctx);
    std::string error;
    f = SpriteLibrary::Get().Find(v.get<std::string>(), &error);
    if (!f) ctx.Fail(error);
}

nlohmann::json FieldCodec<SpritePtr>::Write(const SpritePtr& f) {
    return f ? nlohmann::json(f->name) : nlohmann::json();
}

}  // namespace nr
