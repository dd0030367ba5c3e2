#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/Material.h"

namespace nr {

class LoadContext;

// Shared materials by name, and the material data format:
//   {"shader": "Lit", "color": [r, g, b], "texture": "checker", "textureOffset": [u, v],
//    "textureScale": [u, v], "emission": [r, g, b], "transparent": false, "doubleSided": false,
//    "colors": {"_CandyColor": [r, g, b]}, "floats": {"_Exponent": 1.5}, "base": "OtherName"}
// Scene data writes a material by name ("Paint": assets/materials/Paint.json or one registered
// in code) or inline as such an object. Identical inline materials within one file are one
// shared material, so repeated props batch; change a copy through Renderer::material().
class MaterialLibrary {
public:
    static MaterialPtr Find(const std::string& name, std::string* error = nullptr);
    static void Register(const std::string& name, MaterialPtr material);
    // Reads a material description; failures name the place through ctx.
    static MaterialPtr Parse(const nlohmann::json& v, LoadContext& ctx);
    // Reads a field value: a name, an inline description, or null.
    static MaterialPtr Read(const nlohmann::json& v, LoadContext& ctx);
    static nlohmann::json Write(const MaterialPtr& m);
    static void Clear();

private:
    static std::map<std::string, MaterialPtr>& Named();
    static std::map<std::string, MaterialPtr>& Inline();
};

}  // namespace nr
