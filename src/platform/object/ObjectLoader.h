#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Math.h"

namespace nr {

class World;
class GameObject;
class Transform;
class LoadContext;

// Builds object trees from scene and template data. Trees are built staged (no lifecycle
// calls) and made live only when the whole file loaded; a broken file throws LoadError and
// leaves nothing behind.
class ObjectLoader {
public:
    // Templates placed inside templates, counting the outermost.
    static constexpr int kMaxTemplateDepth = 16;

    explicit ObjectLoader(World& world) : world_(world) {}

    // Parses a JSON file, throwing LoadError with the file name on a syntax error.
    static nlohmann::json ReadJsonFile(const std::string& path);
    // The parsed template file for a name ("bikes/bike0"), cached; throws LoadError.
    static const nlohmann::json& TemplateData(const std::string& name);
    static void ClearTemplateCache();

    // Makes the templates whose names start with `prefix` ("levels/career/") in code instead of
    // reading assets/templates/: `build` gets the whole name and returns the object description,
    // throwing LoadError that names its own source. `file` gives the source file of a name (for
    // error messages). Registering a prefix again replaces its source.
    struct TemplateSource {
        std::function<nlohmann::json(const std::string& name)> build;
        std::function<std::string(const std::string& name)> file;
    };
    static void RegisterTemplateSource(const std::string& prefix, TemplateSource source);
    // Where the data of a template name comes from: its file in assets/templates/ or its source's file.
    static std::string TemplateFile(const std::string& name);

    // Builds one staged tree from an object description. Reference fix-ups are added to ctx.
    GameObject* BuildObject(const nlohmann::json& desc, Transform* parent, LoadContext& ctx);
    // Builds the roots of a scene file, staged. Throws LoadError.
    std::vector<GameObject*> BuildScene(const nlohmann::json& scene, LoadContext& ctx);
    // Creates a live template instance. Throws LoadError.
    GameObject* InstantiateTemplate(const std::string& name, const Vector3& pos, const Quaternion& rot,
                                    Transform* parent, const nlohmann::json* placement = nullptr);
    // Copies a live tree through its registered fields. Throws LoadError.
    GameObject* Clone(const GameObject* original, Transform* parent);
    // The registered fields of a live tree as object data (paths relative to the tree).
    static nlohmann::json Serialize(const GameObject* root);

private:
    GameObject* BuildObjectInto(const nlohmann::json& desc, Transform* parent, LoadContext& ctx);
    void ApplyOverrides(GameObject* root, const nlohmann::json& overrides, LoadContext& ctx);
    World& world_;
    std::vector<std::string> templateChain_;  // templates being built, outermost first
};

}  // namespace nr
