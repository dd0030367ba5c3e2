#pragma once
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

namespace nr {

// A cross-section for MeshBuilder::Sweep, in the path's frame (x to the right of the direction of
// travel, y up). Points run counter-clockwise as seen looking along the path; closed profiles
// listed the other way round are turned over automatically.
struct SweepProfile {
    std::vector<Vector2> points;
    std::vector<Color> colors;  // per segment (points i to i+1); the last colour repeats
    bool closed = true;
};

// One point of a sweep path: where the profile sits and which way is its up.
struct PathFrame {
    Vector3 position;
    Vector3 up{0, 1, 0};
};

// Procedural low-poly meshes with flat-shaded normals and vertex colours. Solids are centred on
// the origin; paths start at the origin heading +Z. Sizes in metres, angles in degrees.
class MeshBuilder {
public:
    static MeshPtr Box(const Vector3& size, const Color& color = Color::white());
    // A ramp rising along +Z: full height at the +Z end, zero at the -Z end.
    static MeshPtr Wedge(const Vector3& size, const Color& color = Color::white());
    // Upright along Y.
    static MeshPtr Cylinder(float radius, float height, int segments = 12, const Color& color = Color::white());
    // A ring about the Y axis: `radius` to the tube's centre, `tubeRadius` of the tube.
    static MeshPtr Torus(float radius, float tubeRadius, int segments = 24, int sides = 8,
                         const Color& color = Color::white());
    static MeshPtr Sphere(float radius, int segments = 12, int rings = 8, const Color& color = Color::white());
    // Upright along Y; `height` includes both caps.
    static MeshPtr Capsule(float radius, float height, int segments = 12, const Color& color = Color::white());
    // Flat in XZ facing up, `divisions` quads along each side.
    static MeshPtr Plane(float width, float depth, int divisions = 1, const Color& color = Color::white());
    // Extrudes a profile along a path; closed profiles get end caps when `caps` is set.
    static MeshPtr Sweep(const SweepProfile& profile, const std::vector<PathFrame>& path, bool caps = true);

    // A straight path of `length` along +Z that climbs `rise` metres.
    static std::vector<PathFrame> StraightPath(float length, int segments = 1, float rise = 0);
    // A full vertical loop of `radius`, entering and leaving at the origin heading +Z, its up
    // towards the loop's centre; the exit is `lateralShift` metres to the right of the entry.
    static std::vector<PathFrame> LoopPath(float radius, float lateralShift, int segments = 32);
    // A flat turn of `radius` through `angle` (positive turns right), banked by up to `bank`
    // towards the turn's centre, easing in and out.
    static std::vector<PathFrame> TurnPath(float radius, float angle, float bank, int segments = 16);
    // A road deck: riding surface at y = 0 coloured `top`, `thickness` below it coloured `side`.
    static SweepProfile DeckProfile(float width, float thickness, const Color& top, const Color& side);

    static MeshPtr Road(float length, float width, float thickness, const Color& top, const Color& side,
                        int segments = 1, float rise = 0);
    static MeshPtr Loop(float radius, float width, float thickness, float lateralShift, const Color& top,
                        const Color& side, int segments = 32);
    // Banks about the inner edge, which stays level; the outer edge rises.
    static MeshPtr BankedTurn(float radius, float angle, float bank, float width, float thickness, const Color& top,
                              const Color& side, int segments = 16);
};

}  // namespace nr
