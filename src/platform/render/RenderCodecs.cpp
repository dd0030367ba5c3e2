/*
 * Converts materials, meshes and textures between scene JSON and live handles. Materials go
 * straight through their library both ways, while a mesh or texture writes back only the
 * description or name it carries.
 */
#include "platform/render/RenderCodecs.h"

#include "platform/object/LoadContext.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshCatalog.h"
#include "platform/render/TextureLibrary.h"

namespace nr::codec {

MaterialPtr ReadMaterial(const nlohmann::json& v, LoadContext& ctx) { return MaterialLibrary::Read(v, ctx); }

nlohmann::json WriteMaterial(const MaterialPtr& m) { return MaterialLibrary::Write(m); }

MeshPtr ReadMesh(const nlohmann::json& v, LoadContext& ctx) { return MeshCatalog::Read(v, ctx); }

nlohmann::json WriteMesh(const MeshPtr& m) {
    if (!m) return nullptr;
    // The description is itself JSON text, so parsing it writes a structured value instead of a
    // quoted string.
    if (!m->description.empty()) return nlohmann::json::parse(m->description);
    // Built in code: there is no compact form to write back.
    return nullptr;
}

TexturePtr ReadTexture(const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_null()) return nullptr;
    if (!v.is_string()) WrongKind(v, "a texture name", ctx);
    std::string error;
    TexturePtr t = TextureLibrary::Get(v.get<std::string>(), &error);
    if (!t) ctx.Fail(error);
    return t;
}

nlohmann::json WriteTexture(const TexturePtr& t) {
    // An unnamed texture has nothing ReadTexture could look up, so it is saved as null, which
    // reads back as no texture.
    if (!t || t->name.empty()) return nullptr;
    return t->name;
}

}  // namespace nr::codec
