#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/object/FieldCodec.h"
#include "platform/object/LoadContext.h"

namespace nr {

// A named piece of shared data that outlives scenes (event channels, value assets). Assets are
// files assets/data/NAME.json of the form {"type": "GameEvent", ...}; each is loaded once per
// run and shared by every field that names it.
class GameAsset {
public:
    virtual ~GameAsset() = default;

    std::string name;

    // Reads the type's own keys from the asset file; unknown keys are the type's to reject.
    virtual void ReadData(const nlohmann::json& data, LoadContext& ctx);

    // The shared asset of that name, loaded on first use; throws LoadError for a missing or
    // broken file.
    static std::shared_ptr<GameAsset> Load(const std::string& assetName);
    // Adds an asset made in code under a name (replacing any loaded one).
    static void Add(const std::string& assetName, std::shared_ptr<GameAsset> asset);
    // Forgets every loaded asset (between test runs).
    static void Clear();

    // Makes asset type `T` known to asset files under its type name.
    template <class T>
    static void RegisterType(const std::string& typeName) {
        Factories()[typeName] = [] { return std::shared_ptr<GameAsset>(std::make_shared<T>()); };
    }

private:
    static std::map<std::string, std::function<std::shared_ptr<GameAsset>()>>& Factories();
};

namespace codec {
// Reads an asset reference (its name, or null) and checks the asset is of the expected type.
std::shared_ptr<GameAsset> ReadAsset(const nlohmann::json& v, LoadContext& ctx);
}  // namespace codec

// Asset fields are written as the asset's name: "event": "LevelFinished".
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<GameAsset, T>>> {
    static const char* Kind() { return "asset"; }
    static void Read(std::shared_ptr<T>& f, const nlohmann::json& v, LoadContext& ctx) {
        std::shared_ptr<GameAsset> a = codec::ReadAsset(v, ctx);
        f = std::dynamic_pointer_cast<T>(a);
        if (a && !f) ctx.Fail("asset \"" + a->name + "\" is not of the field's asset type");
    }
    static nlohmann::json Write(const std::shared_ptr<T>& f) { return f ? nlohmann::json(f->name) : nlohmann::json(); }
};

}  // namespace nr
