/*
 * Finds the asset directory and keeps the one shared set of project settings: time steps, layers,
 * tags, scenes, links and the layer collision table. Load resets to the defaults and then lays the
 * file's sections over them, throwing LoadError with file and field on a bad value. Object loading
 * asks the result for tags and layers, so settings have to be loaded before scenes that use their
 * own names.
 */
#include "platform/object/ProjectSettings.h"

#include <cstdlib>
#include <filesystem>

#include "platform/object/LoadError.h"
#include "platform/object/ObjectLoader.h"

#ifndef NR_ASSET_DIR
// Used when the build does not define the directory.
#define NR_ASSET_DIR "assets"
#endif

namespace nr {

namespace {
std::string g_assetRoot;
}

// The first that applies wins: the directory given to SetRoot, a non-empty NR_ASSET_DIR
// environment variable, the compiled-in directory if it exists, then "assets" under the working
// directory. It is worked out on each call, so SetRoot affects later lookups at once.
std::string AssetPaths::Root() {
    if (!g_assetRoot.empty()) return g_assetRoot;
    if (const char* env = std::getenv("NR_ASSET_DIR"); env && *env) return env;
    if (std::filesystem::is_directory(NR_ASSET_DIR)) return NR_ASSET_DIR;
    return "assets";
}

void AssetPaths::SetRoot(const std::string& dir) { g_assetRoot = dir; }

std::string AssetPaths::Resolve(const std::string& relative) { return Root() + "/" + relative; }

ProjectSettings& ProjectSettings::Get() {
    static ProjectSettings s;
    // A second static makes LoadDefaults run once, on the first call; later calls keep what Load
    // has set.
    static bool init = (s.LoadDefaults(), true);
    (void)init;
    return s;
}

void ProjectSettings::LoadDefaults() {
    fixedTimestep = 0.02f;
    maxFixedStepsPerFrame = 8;
    // All 32 slots exist from the start, so an index of 0..31 is valid; an empty text marks an
    // unnamed layer.
    layers.assign(32, "");
    layers[0] = "Default";
    layers[1] = "TransparentFX";
    layers[2] = "Ignore Raycast";
    layers[4] = "Water";
    layers[5] = "UI";
    tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    scenes.clear();
    links.clear();
    adUnits.clear();
    quality = nlohmann::json::array();
    raw = nlohmann::json::object();
    // All bits set: each layer collides with all 32 until a pair is switched off.
    for (auto& c : collides) c = 0xFFFFFFFFu;
}

// The file is parsed before the reset, so a missing or malformed file leaves the current settings
// alone. A bad field found later leaves the defaults plus the sections already read.
void ProjectSettings::Load(const std::string& path) {
    nlohmann::json j = ObjectLoader::ReadJsonFile(path);
    LoadDefaults();
    auto fail = [&](const std::string& field, const std::string& what) {
        throw LoadError(path + ": field \"" + field + "\": " + what);
    };
    if (!j.is_object()) throw LoadError(path + ": expected an object of settings");
    raw = j;
    // Layers first: other sections name them.
    std::vector<std::pair<std::string, nlohmann::json>> items;
    // JSON objects are walked in key order, which would put "ignoreCollisions" before "layers" and
    // fail on names not yet defined.
    if (j.contains("layers")) items.emplace_back("layers", j["layers"]);
    for (auto& [key, v] : j.items())
        if (key != "layers") items.emplace_back(key, v);
    for (auto& [key, v] : items) {
        if (key == "fixedTimestep") {
            if (!v.is_number() || !(v.get<double>() >= 1e-4 && v.get<double>() <= 1.0))
                fail(key, "expected a number of seconds from 0.0001 to 1");
            fixedTimestep = v.get<float>();
        } else if (key == "maxFixedStepsPerFrame") {
            // Only integers pass: 8 is accepted, 8.0 is not.
            if (!v.is_number_integer() || v.get<int64_t>() < 1 || v.get<int64_t>() > 1000)
                fail(key, "expected an integer from 1 to 1000");
            maxFixedStepsPerFrame = v.get<int>();
        } else if (key == "layers") {
            if (!v.is_object()) fail(key, "expected an object {\"number\": \"name\"}");
            for (auto& [num, name] : v.items()) {
                int n = -1;
                try {
                    // A key that is not a number throws and leaves n at -1, which the range check
                    // below reports with the field name.
                    n = std::stoi(num);
                } catch (...) {
                }
                if (n < 0 || n > 31 || !name.is_string()) fail(key + "." + num, "expected layer 0..31 with a name");
                layers[n] = name.get<std::string>();
            }
        } else if (key == "tags") {
            if (!v.is_array()) fail(key, "expected a list of tag names");
            for (auto& t : v) {
                if (!t.is_string()) fail(key, "expected tag names");
                // Tags from the file join the built-in ones; repeats are skipped.
                if (!HasTag(t.get<std::string>())) tags.push_back(t.get<std::string>());
            }
        } else if (key == "scenes") {
            if (!v.is_array()) fail(key, "expected a list of scene file names");
            for (auto& s : v) {
                if (!s.is_string()) fail(key, "expected scene file names");
                scenes.push_back(s.get<std::string>());
            }
        } else if (key == "ignoreCollisions") {
            if (!v.is_array()) fail(key, "expected a list of [layer, layer] pairs");
            for (auto& pair : v) {
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                    fail(key, "expected [\"LayerA\", \"LayerB\"]");
                int a = LayerFromName(pair[0].get<std::string>()), b = LayerFromName(pair[1].get<std::string>());
                if (a < 0 || b < 0) fail(key, "unknown layer in " + pair.dump());
                SetLayersCollide(a, b, false);
            }
        } else if (key == "links" || key == "adUnits") {
            if (!v.is_object()) fail(key, "expected an object of names and texts");
            auto& target = key == "links" ? links : adUnits;
            for (auto& [n, s] : v.items()) {
                if (!s.is_string()) fail(key + "." + n, "expected a text");
                target[n] = s.get<std::string>();
            }
        } else if (key == "quality") {
            quality = v;
        }
        // Other sections belong to the subsystems that read them through `raw`.
    }
}

int ProjectSettings::LayerFromName(const std::string& name) const {
    // An empty name finds nothing, since it would otherwise match the first unnamed slot. If two
    // layers share a name, the lower number is returned.
    for (int i = 0; i < 32 && i < static_cast<int>(layers.size()); ++i)
        if (!name.empty() && layers[i] == name) return i;
    return -1;
}

std::string ProjectSettings::LayerToName(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return {};
    return layers[layer];
}

bool ProjectSettings::HasTag(const std::string& tag) const {
    for (auto& t : tags)
        if (t == tag) return true;
    return false;
}

// Keeps the table symmetric by changing both rows: switching off 4 and 5 clears bit 5 in row 4 and
// bit 4 in row 5. The & 31 wraps numbers into the table, so 33 acts as 1.
void ProjectSettings::SetLayersCollide(int a, int b, bool on) {
    a &= 31;
    b &= 31;
    if (on) {
        collides[a] |= 1u << b;
        collides[b] |= 1u << a;
    } else {
        collides[a] &= ~(1u << b);
        collides[b] &= ~(1u << a);
    }
}

// Sets one bit for each known layer and skips unknown names: with the default layers, "Water" and
// "UI" give bits 4 and 5, which is 48.
uint32_t ProjectSettings::GetMask(std::initializer_list<const char*> names) const {
    uint32_t m = 0;
    for (const char* n : names) {
        int l = LayerFromName(n);
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

}  // namespace nr
