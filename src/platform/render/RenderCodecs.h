#pragma once
// Scene-data codecs for the renderer's field types: rectangles, materials, meshes, textures.
#include "platform/object/FieldCodec.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

namespace nr {

namespace codec {
MaterialPtr ReadMaterial(const nlohmann::json& v, LoadContext& ctx);
nlohmann::json WriteMaterial(const MaterialPtr& m);
MeshPtr ReadMesh(const nlohmann::json& v, LoadContext& ctx);
nlohmann::json WriteMesh(const MeshPtr& m);
TexturePtr ReadTexture(const nlohmann::json& v, LoadContext& ctx);
nlohmann::json WriteTexture(const TexturePtr& t);
}  // namespace codec

// [x, y, width, height].
template <>
struct FieldCodec<Rect> {
    static const char* Kind() { return "rect"; }
    static void Read(Rect& f, const nlohmann::json& v, LoadContext& ctx) { codec::ReadFloats(v, &f.x, 4, ctx); }
    static nlohmann::json Write(const Rect& f) { return {f.x, f.y, f.width, f.height}; }
};

// A material name from the library, or an inline description (see MaterialLibrary).
template <>
struct FieldCodec<MaterialPtr> {
    static const char* Kind() { return "material"; }
    static void Read(MaterialPtr& f, const nlohmann::json& v, LoadContext& ctx) { f = codec::ReadMaterial(v, ctx); }
    static nlohmann::json Write(const MaterialPtr& f) { return codec::WriteMaterial(f); }
};

// A procedural mesh description (see MeshCatalog).
template <>
struct FieldCodec<MeshPtr> {
    static const char* Kind() { return "mesh"; }
    static void Read(MeshPtr& f, const nlohmann::json& v, LoadContext& ctx) { f = codec::ReadMesh(v, ctx); }
    static nlohmann::json Write(const MeshPtr& f) { return codec::WriteMesh(f); }
};

// A texture name (see TextureLibrary).
template <>
struct FieldCodec<TexturePtr> {
    static const char* Kind() { return "texture"; }
    static void Read(TexturePtr& f, const nlohmann::json& v, LoadContext& ctx) { f = codec::ReadTexture(v, ctx); }
    static nlohmann::json Write(const TexturePtr& f) { return codec::WriteTexture(f); }
};

}  // namespace nr
