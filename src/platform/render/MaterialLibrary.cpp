/*
 * Turns JSON into shared materials and back. Read() takes a field value and sends names to Find()
 * and objects to Parse(); Find() tries the named map, then a file, which it also hands to Parse(),
 * and Parse() calls Find() again for a "base". Named and inline materials sit in two static maps
 * until Clear(), and callers receive the cached pointer itself, so a change through one holder
 * shows for all of them.
 */
#include "platform/render/MaterialLibrary.h"

#include <filesystem>

#include "platform/object/FieldCodec.h"
#include "platform/object/LoadContext.h"
#include "platform/object/LoadError.h"
#include "platform/object/ObjectLoader.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/StaticReset.h"
#include "platform/render/TextureLibrary.h"

namespace nr {

std::map<std::string, MaterialPtr>& MaterialLibrary::Named() {
    static std::map<std::string, MaterialPtr> m;
    return m;
}

std::map<std::string, MaterialPtr>& MaterialLibrary::Inline() {
    static std::map<std::string, MaterialPtr> m;
    return m;
}

NR_STATIC_RESET(MaterialLibrary, { MaterialLibrary::Clear(); });

void MaterialLibrary::Clear() {
    // Holders of a material keep it alive through their own pointer, but a later lookup by name
    // loads a new, separate one.
    Named().clear();
    Inline().clear();
}

void MaterialLibrary::Register(const std::string& name, MaterialPtr material) {
    // An assetName already set is kept, so a material registered under a second name is still
    // written under its first.
    if (material && material->assetName.empty()) material->assetName = name;
    if (material && material->name.empty()) material->name = name;
    Named()[name] = std::move(material);
}

MaterialPtr MaterialLibrary::Find(const std::string& name, std::string* error) {
    auto& named = Named();
    // A registered material wins over a file of the same name, and a loaded file is not read again
    // until Clear().
    if (auto it = named.find(name); it != named.end()) return it->second;
    std::string path = AssetPaths::Resolve("materials/" + name + ".json");
    if (!std::filesystem::exists(path)) {
        if (error) *error = "no material \"" + name + "\" (looked for " + path + ")";
        return nullptr;
    }
    try {
        nlohmann::json data = ObjectLoader::ReadJsonFile(path);
        LoadContext ctx;
        ctx.file = path;
        MaterialPtr m = Parse(data, ctx);
        // Parse() leaves assetName empty; setting it here makes Write() refer to the file by name
        // instead of copying its contents.
        m->assetName = name;
        if (m->name.empty()) m->name = name;
        // Stored only after a complete parse, so a failed load leaves no entry and the next call
        // tries again.
        named[name] = m;
        return m;
    } catch (const LoadError& e) {
        // Only LoadError becomes a null result; other exceptions pass to the caller.
        if (error) *error = e.what();
        return nullptr;
    }
}

MaterialPtr MaterialLibrary::Parse(const nlohmann::json& v, LoadContext& ctx) {
    // The code below carries on without further checks, so it relies on WrongKind() and Fail() not
    // returning.
    if (!v.is_object()) codec::WrongKind(v, "a material (an object or a material name)", ctx);
    auto m = std::make_shared<Material>();
    // The base is applied before the loop, wherever it stands in the object, so the object's own
    // keys override it.
    if (auto it = v.find("base"); it != v.end()) {
        if (!it->is_string()) codec::WrongKind(*it, "a material name", ctx);
        std::string error;
        MaterialPtr base = Find(it->get<std::string>(), &error);
        if (!base) ctx.Fail(error);
        *m = *base;
        // The copy is a different material from its base; keeping the base's assetName would make
        // Write() save it as the base and lose the overrides.
        m->assetName.clear();
    }
    // Kept so each key extends the original path: "material" with key "color" becomes
    // "material.color", and the next key does not build on that.
    std::string field = ctx.field;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& val = it.value();
        if (key == "base") continue;
        // Errors name the material property as part of the field.
        ctx.field = field.empty() ? key : field + "." + key;
        if (key == "name") {
            if (!val.is_string()) codec::WrongKind(val, "a text", ctx);
            m->name = val.get<std::string>();
        } else if (key == "shader") {
            if (!val.is_string()) codec::WrongKind(val, "a shader name", ctx);
            std::string s = val.get<std::string>();
            if (s != "Lit" && s != "Unlit" && s != "Sky") ctx.Fail("unknown shader \"" + s + "\" (Lit, Unlit or Sky)");
            m->shader = s;
        } else if (key == "color") {
            m->color = codec::ReadColor(val, ctx);
        } else if (key == "emission") {
            m->emission = codec::ReadColor(val, ctx);
        } else if (key == "texture") {
            // Null removes a texture inherited from the base.
            if (val.is_null()) {
                m->mainTexture = nullptr;
                continue;
            }
            if (!val.is_string()) codec::WrongKind(val, "a texture name", ctx);
            std::string error;
            m->mainTexture = TextureLibrary::Get(val.get<std::string>(), &error);
            if (!m->mainTexture) ctx.Fail(error);
        } else if (key == "textureOffset") {
            // Fills x and y through one pointer, which relies on the two floats lying next to each
            // other in Vector2.
            codec::ReadFloats(val, &m->mainTextureOffset.x, 2, ctx);
        } else if (key == "textureScale") {
            codec::ReadFloats(val, &m->mainTextureScale.x, 2, ctx);
        } else if (key == "transparent") {
            if (!val.is_boolean()) codec::WrongKind(val, "a boolean", ctx);
            m->transparent = val.get<bool>();
        } else if (key == "doubleSided") {
            if (!val.is_boolean()) codec::WrongKind(val, "a boolean", ctx);
            m->doubleSided = val.get<bool>();
        } else if (key == "colors") {
            if (!val.is_object()) codec::WrongKind(val, "an object of named colours", ctx);
            // Going through SetColor() means "_Color" here sets the main colour. Keys are visited
            // in sorted order, so it overrides "color", while "emission" comes later and overrides
            // "_EmissionColor".
            for (auto c = val.begin(); c != val.end(); ++c) m->SetColor(c.key(), codec::ReadColor(c.value(), ctx));
        } else if (key == "floats") {
            if (!val.is_object()) codec::WrongKind(val, "an object of named numbers", ctx);
            for (auto f = val.begin(); f != val.end(); ++f) m->SetFloat(f.key(), codec::ReadFloat(f.value(), ctx));
        } else {
            // Failing on unknown keys keeps a misspelt property from being silently ignored.
            ctx.Fail("unknown material property \"" + key + "\"");
        }
    }
    ctx.field = field;
    return m;
}

MaterialPtr MaterialLibrary::Read(const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_null()) return nullptr;
    if (v.is_string()) {
        std::string error;
        MaterialPtr m = Find(v.get<std::string>(), &error);
        if (!m) ctx.Fail(error);
        return m;
    }
    // The JSON text has its keys sorted, so two objects with the same values in a different key
    // order share one material. The line break keeps the file name and the text apart.
    std::string key = ctx.file + "\n" + v.dump();
    auto& cache = Inline();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    MaterialPtr m = Parse(v, ctx);
    cache[key] = m;
    return m;
}

nlohmann::json MaterialLibrary::Write(const MaterialPtr& m) {
    if (!m) return nullptr;
    // Only the name is written, so changes made to a library material in memory do not reach the
    // data.
    if (!m->assetName.empty()) return m->assetName;
    // Values equal to the Material defaults are mostly left out, since Parse() starts from those
    // defaults. Anything taken from a "base" is already merged in and is written as plain values.
    nlohmann::json j = nlohmann::json::object();
    if (!m->name.empty()) j["name"] = m->name;
    j["shader"] = m->shader;
    j["color"] = FieldCodec<Color>::Write(m->color);
    // A texture is saved by name, so one without a name is left out.
    if (m->mainTexture && !m->mainTexture->name.empty()) j["texture"] = m->mainTexture->name;
    if (!(m->mainTextureOffset == Vector2{0, 0})) j["textureOffset"] = {m->mainTextureOffset.x, m->mainTextureOffset.y};
    if (!(m->mainTextureScale == Vector2{1, 1})) j["textureScale"] = {m->mainTextureScale.x, m->mainTextureScale.y};
    if (!(m->emission == Color::black())) j["emission"] = FieldCodec<Color>::Write(m->emission);
    if (m->transparent) j["transparent"] = true;
    if (m->doubleSided) j["doubleSided"] = true;
    if (!m->colors.empty()) {
        nlohmann::json c = nlohmann::json::object();
        for (auto& [k, col] : m->colors) c[k] = FieldCodec<Color>::Write(col);
        j["colors"] = c;
    }
    if (!m->floats.empty()) j["floats"] = m->floats;
    return j;
}

}  // namespace nr
