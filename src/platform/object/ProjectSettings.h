#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace nr {

// Project-wide settings from assets/project.json: fixed step, layers and collision matrix,
// tags, scene files, quality presets, configured links and ad unit identifiers.
class ProjectSettings {
public:
    static ProjectSettings& Get();

    // Loads the file; throws LoadError naming the file and the field at fault.
    void Load(const std::string& path);
    void LoadDefaults();

    float fixedTimestep = 0.02f;
    int maxFixedStepsPerFrame = 8;
    std::vector<std::string> layers;  // 32 names, "" for unnamed
    std::vector<std::string> tags;
    std::vector<std::string> scenes;  // scene number -> file stem in assets/scenes/
    std::map<std::string, std::string> links;
    std::map<std::string, std::string> adUnits;
    nlohmann::json quality = nlohmann::json::array();
    nlohmann::json raw = nlohmann::json::object();
    // collides[a] bit b set when layers a and b collide.
    uint32_t collides[32];

    // Layer number by name, -1 if unknown.
    int LayerFromName(const std::string& name) const;
    std::string LayerToName(int layer) const;
    bool HasTag(const std::string& tag) const;
    bool LayersCollide(int a, int b) const { return (collides[a & 31] >> (b & 31)) & 1u; }
    void SetLayersCollide(int a, int b, bool on);
    // Bit mask of the named layers.
    uint32_t GetMask(std::initializer_list<const char*> names) const;
};

// Where the game's data lives: $NR_ASSET_DIR, else the source tree's assets/ (a build-time
// path), else ./assets.
struct AssetPaths {
    static std::string Root();
    static void SetRoot(const std::string& dir);
    static std::string Resolve(const std::string& relative);
};

}  // namespace nr
