#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/Mesh.h"

namespace nr {

class LoadContext;

// Builds meshes from compact scene data and shares identical ones (so they batch). A mesh is a
// primitive name ("cube", "sphere", "capsule", "cylinder", "plane", "wedge") or an object with
// "shape" and that shape's parameters (metres, degrees; colours as in scene data):
//   box {size, color}            wedge {size, color}         plane {size: [w, d], divisions, color}
//   cylinder {radius, height, segments, color}               sphere {radius, segments, rings, color}
//   capsule {radius, height, segments, color}                torus {radius, tube, segments, sides, color}
//   road {length, width, thickness, top, side, segments, rise}
//   loop {radius, width, thickness, shift, top, side, segments}
//   turn {radius, angle, bank, width, thickness, top, side, segments}
//   sweep {profile: [[x, y], ...], colors, closed, path: [[x, y, z], ...], ups, caps}
//   parts {parts: [{mesh, position, rotation}, ...]}: several meshes merged into one
class MeshCatalog {
public:
    // Fails through ctx with the problem named.
    static MeshPtr Read(const nlohmann::json& v, LoadContext& ctx);
    static void Clear();

private:
    static MeshPtr Build(const nlohmann::json& v, LoadContext& ctx);
    static std::map<std::string, MeshPtr>& Cache();
};

}  // namespace nr
