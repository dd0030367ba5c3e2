/*
 * Keeps one shared library of assets by name and fills it on demand from JSON files. A load looks
 * in the library first, then reads the file, lets the factory registered for its "type" make the
 * object, and has that object read the remaining keys.
 */
#include "core/GameAsset.h"

#include "platform/object/LoadError.h"
#include "platform/object/ObjectLoader.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/StaticReset.h"

namespace nr {

namespace {
std::map<std::string, std::shared_ptr<GameAsset>>& Library() {
    static std::map<std::string, std::shared_ptr<GameAsset>> lib;
    return lib;
}
}  // namespace

NR_STATIC_RESET(GameAssetLibrary, { GameAsset::Clear(); });

std::map<std::string, std::function<std::shared_ptr<GameAsset>()>>& GameAsset::Factories() {
    static std::map<std::string, std::function<std::shared_ptr<GameAsset>()>> f;
    return f;
}

// A derived type must remove its own keys before calling this, since any key but "type" and
// "comment" fails here.
void GameAsset::ReadData(const nlohmann::json& data, LoadContext& ctx) {
    for (auto& [key, v] : data.items()) {
        (void)v;
        if (key != "type" && key != "comment") {
            ctx.field = key;
            ctx.Fail("unknown key in the asset");
        }
    }
}

std::shared_ptr<GameAsset> GameAsset::Load(const std::string& assetName) {
    auto& lib = Library();
    if (auto it = lib.find(assetName); it != lib.end()) return it->second;
    // The empty test comes first because the last test reads the first character.
    if (assetName.empty() || assetName.find("..") != std::string::npos || assetName[0] == '/')
        throw LoadError("asset \"" + assetName + "\": names stay inside assets/data/");
    std::string path = AssetPaths::Resolve("data/" + assetName + ".json");
    nlohmann::json j = ObjectLoader::ReadJsonFile(path);
    LoadContext ctx;
    ctx.file = path;
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        ctx.Fail("an asset file is an object with a \"type\" text");
    std::string type = j["type"].get<std::string>();
    auto f = Factories().find(type);
    // The lines below use the factory found, so they rely on Fail not returning.
    if (f == Factories().end()) ctx.Fail("unknown asset type \"" + type + "\"");
    std::shared_ptr<GameAsset> a = f->second();
    a->name = assetName;
    a->ReadData(j, ctx);
    // Stored only after the data has been read, so a failed load leaves no half-filled asset
    // behind.
    lib[assetName] = a;
    return a;
}

void GameAsset::Add(const std::string& assetName, std::shared_ptr<GameAsset> asset) {
    asset->name = assetName;
    Library()[assetName] = std::move(asset);
}

// Fields that still hold an asset keep it alive, and a later Load of that name makes a second
// object.
void GameAsset::Clear() { Library().clear(); }

namespace codec {
std::shared_ptr<GameAsset> ReadAsset(const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_null()) return nullptr;
    if (!v.is_string()) WrongKind(v, "an asset name", ctx);
    try {
        return GameAsset::Load(v.get<std::string>());
    } catch (const LoadError& e) {
        // Reported again through the referring file's context, so the message can point to the
        // field that named the asset.
        ctx.Fail(e.what());
    }
}
}  // namespace codec

}  // namespace nr
