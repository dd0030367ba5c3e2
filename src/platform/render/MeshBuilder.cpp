/*
 * Generates triangle meshes for simple solids, flat planes and shapes extruded along a path. Each
 * builder pushes its faces through a FaceList, which winds them to agree with an outward direction
 * supplied by the builder, gives them a flat normal and computes the bounds in Finish. Cylinder,
 * sphere and capsule reduce to a radius-height profile that Lathe revolves, while road, loop and
 * banked turn pair a path generator with the deck profile and hand both to Sweep. No state is kept
 * between calls, so each one returns a new mesh.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace nr {

namespace {

constexpr float kPi = Mathf::PI;

// Collects unshared faces so every triangle keeps its own flat normal.
struct FaceList {
    MeshPtr mesh = std::make_shared<Mesh>();

    // The cross product points to the side from which a, b, c run clockwise, so its sign against
    // `outward` tells whether to reverse them. Only the sign counts: `outward` needs no unit
    // length.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, const Color& col, const Vector3& outward, Vector2 ua = {},
                  Vector2 ub = {}, Vector2 uc = {}) {
        Vector3 n = Vector3::Cross(b - a, c - a);
        if (n.SqrMagnitude() < 1e-14f) return;  // degenerate (a pole or a zero-length segment)
        if (Vector3::Dot(n, outward) < 0) {
            // Swapping two corners reverses the winding; their texture coordinates must move with
            // them.
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        n = n.Normalized();
        Mesh& m = *mesh;
        // Taken before the insert, because indices count from the vertices already stored: with 24
        // in place the new triangle is 24, 25, 26.
        uint32_t base = static_cast<uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {a, b, c});
        m.normals.insert(m.normals.end(), {n, n, n});
        m.colors.insert(m.colors.end(), {col, col, col});
        m.uv.insert(m.uv.end(), {ua, ub, uc});
        m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2});
    }

    // a, b, c, d go round the quad; the winding is fixed up to face `outward`.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Color& col, const Vector3& outward, Vector2 ua = {0, 0},
              Vector2 ub = {0, 1}, Vector2 uc = {1, 1}, Vector2 ud = {1, 0}) {
        // Where two neighbouring corners coincide (a pole, a zero-width end) a triangle is left.
        Vector3 pts[4] = {a, b, c, d};
        Vector2 uvs[4] = {ua, ub, uc, ud};
        // If corner i meets the next one, the three corners after i describe the same outline. At
        // the bottom pole of a lathe a and d coincide, which is i = 3 and leaves a, b, c. If a
        // second pair coincides too, Triangle drops the result.
        for (int i = 0; i < 4; ++i)
            if ((pts[i] - pts[(i + 1) % 4]).SqrMagnitude() < 1e-12f) {
                int j = (i + 1) % 4, k = (i + 2) % 4, l = (i + 3) % 4;
                Triangle(pts[j], pts[k], pts[l], col, outward, uvs[j], uvs[k], uvs[l]);
                return;
            }
        Vector3 n = Vector3::Cross(b - a, c - a);
        // When a, b and c lie on one line the first cross product vanishes, so the other half of
        // the quad supplies the normal.
        if (n.SqrMagnitude() < 1e-14f) n = Vector3::Cross(c - a, d - a);
        if (Vector3::Dot(n, outward) < 0) {
            // Swapping b and d reverses the winding but keeps a and c in place, so the split still
            // runs along the same diagonal.
            std::swap(b, d);
            std::swap(ub, ud);
            n = -n;
        }
        // All four corners get this one normal, even where the quad is slightly twisted, so each
        // triangle keeps equal normals at its corners, the property Mesh::IsFlat reports.
        n = n.Normalized();
        Mesh& m = *mesh;
        uint32_t base = static_cast<uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {a, b, c, d});
        m.normals.insert(m.normals.end(), {n, n, n, n});
        m.colors.insert(m.colors.end(), {col, col, col, col});
        m.uv.insert(m.uv.end(), {ua, ub, uc, ud});
        m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    // Call after the last face, since the bounds come from the vertices present now. With no faces
    // added it still returns a mesh, not null.
    MeshPtr Finish(const char* name) {
        mesh->name = name;
        mesh->RecalculateBounds();
        return mesh;
    }
};

// Revolves a (radius, y) profile about Y; the profile runs from the bottom to the top with the
// outside on its right-hand side.
MeshPtr Lathe(const std::vector<Vector2>& profile, int segments, const Color& color, const char* name) {
    FaceList f;
    segments = std::max(segments, 3);
    // Comparing i + 1 with the size, rather than i with size - 1, keeps an empty profile from
    // wrapping round as an unsigned count.
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        Vector2 p0 = profile[i], p1 = profile[i + 1];
        Vector2 d = p1 - p0;
        for (int j = 0; j < segments; ++j) {
            float a0 = 2 * kPi * j / segments, a1 = 2 * kPi * (j + 1) / segments, am = (a0 + a1) * 0.5f;
            Vector3 r0{std::cos(a0), 0, std::sin(a0)}, r1{std::cos(a1), 0, std::sin(a1)};
            Vector3 rm{std::cos(am), 0, std::sin(am)};
            // The profile step d turned a quarter to its right, at the slice's middle angle. A
            // cylinder's wall steps up, d = (0, height), giving rm * height, away from the axis;
            // its bottom steps out, d = (radius, 0), giving straight down.
            Vector3 outward = rm * d.y + Vector3{0, -d.x, 0};
            Vector3 a = r0 * p0.x + Vector3{0, p0.y, 0}, b = r0 * p1.x + Vector3{0, p1.y, 0};
            Vector3 c = r1 * p1.x + Vector3{0, p1.y, 0}, e = r1 * p0.x + Vector3{0, p0.y, 0};
            float u0 = static_cast<float>(j) / segments, u1 = static_cast<float>(j + 1) / segments;
            // v follows the point's index, not its distance along the profile: a cylinder's four
            // points give the wall v from 1/3 to 2/3 whatever its height.
            float v0 = static_cast<float>(i) / (profile.size() - 1),
                  v1 = static_cast<float>(i + 1) / (profile.size() - 1);
            f.Quad(a, b, c, e, color, outward, {u0, v0}, {u0, v1}, {u1, v1}, {u1, v0});
        }
    }
    return f.Finish(name);
}

// Lengths of 1e-6 or less count as having no direction; `fallback` then comes back as passed,
// without being normalised.
Vector3 SafeNormal(const Vector3& v, const Vector3& fallback) {
    return v.SqrMagnitude() > 1e-12f ? v.Normalized() : fallback;
}

}  // namespace

MeshPtr MeshBuilder::Box(const Vector3& size, const Color& color) {
    FaceList f;
    Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int axis = 0; axis < 3; ++axis) {
        // The two axes after `axis`, wrapping round, span the face, and the half sizes must use
        // the same indices: for axis 1 (Y), u is Z and v is X.
        Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
        float hu = h[(axis + 1) % 3], hv = h[(axis + 2) % 3];
        for (float s : {-1.0f, 1.0f}) {
            Vector3 n = axes[axis] * s;
            Vector3 c = n * h[axis];
            // The corner order is the same for both signs of s, so one face of each opposite pair
            // is wound backwards and relies on Quad to turn it.
            f.Quad(c - u * hu - v * hv, c - u * hu + v * hv, c + u * hu + v * hv, c + u * hu - v * hv, color, n);
        }
    }
    return f.Finish("Box");
}

MeshPtr MeshBuilder::Wedge(const Vector3& size, const Color& color) {
    FaceList f;
    Vector3 h = size * 0.5f;
    // Corners: front edge at the bottom (-Z), back edge at full height (+Z).
    Vector3 fl{-h.x, -h.y, -h.z}, fr{h.x, -h.y, -h.z};
    Vector3 bl{-h.x, -h.y, h.z}, br{h.x, -h.y, h.z};
    Vector3 tl{-h.x, h.y, h.z}, tr{h.x, h.y, h.z};
    // At right angles to the slope direction (0, size.y, size.z), since the two products in the
    // dot product cancel. For a unit wedge it is about (0, 0.71, -0.71).
    Vector3 slopeNormal = SafeNormal(Vector3{0, size.z, -size.y}, Vector3::up());
    f.Quad(fl, fr, br, bl, color, Vector3::down());
    f.Quad(bl, br, tr, tl, color, Vector3::forward());
    f.Quad(fl, tl, tr, fr, color, slopeNormal);
    f.Triangle(fl, bl, tl, color, Vector3::left(), {0, 0}, {1, 0}, {1, 1});
    f.Triangle(fr, br, tr, color, Vector3::right(), {0, 0}, {1, 0}, {1, 1});
    return f.Finish("Wedge");
}

MeshPtr MeshBuilder::Cylinder(float radius, float height, int segments, const Color& color) {
    float h = height * 0.5f;
    // The first and last profile segments, from the axis to the rim and back, form the end discs;
    // the middle one is the wall.
    return Lathe({{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments, color, "Cylinder");
}

MeshPtr MeshBuilder::Torus(float radius, float tubeRadius, int segments, int sides, const Color& color) {
    FaceList f;
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    // i steps round the ring and j round the tube. Passing i = segments or j = sides makes a full
    // turn, landing on the first corner again up to rounding, so the index needs no wrapping.
    auto point = [&](int i, int j) {
        float a = 2 * kPi * i / segments, b = 2 * kPi * j / sides;
        float r = radius + tubeRadius * std::cos(b);
        return Vector3{r * std::cos(a), tubeRadius * std::sin(b), r * std::sin(a)};
    };
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            float am = 2 * kPi * (i + 0.5f) / segments;
            Vector3 a = point(i, j), b = point(i, j + 1), c = point(i + 1, j + 1), d = point(i + 1, j);
            Vector3 centre = (a + b + c + d) * 0.25f;
            Vector3 ring{radius * std::cos(am), 0, radius * std::sin(am)};
            f.Quad(a, b, c, d, color, centre - ring);
        }
    return f.Finish("Torus");
}

MeshPtr MeshBuilder::Sphere(float radius, int segments, int rings, const Color& color) {
    rings = std::max(rings, 2);
    std::vector<Vector2> profile;
    for (int i = 0; i <= rings; ++i) {
        float phi = kPi * i / rings;
        profile.push_back({radius * std::sin(phi), -radius * std::cos(phi)});
    }
    // The sine of a float pi is not exactly zero, so the poles are put on the axis by hand and the
    // quads there shrink to triangles.
    profile.front().x = 0;
    profile.back().x = 0;
    return Lathe(profile, segments, color, "Sphere");
}

MeshPtr MeshBuilder::Capsule(float radius, float height, int segments, const Color& color) {
    // Half the length of the straight wall: height 2 with radius 0.5 leaves 0.5. A height under
    // twice the radius is clamped to 0, giving a sphere of the full radius, taller than asked.
    float half = std::max(height * 0.5f - radius, 0.0f);
    int capRings = std::max(segments / 4, 2);
    std::vector<Vector2> profile;
    for (int i = 0; i <= capRings; ++i) {
        float phi = 0.5f * kPi * i / capRings;
        profile.push_back({radius * std::sin(phi), -half - radius * std::cos(phi)});
    }
    // Starts at the rim angle where the lower cap ended, so the rim appears twice, at -half and
    // +half, and the segment between them is the wall.
    for (int i = 0; i <= capRings; ++i) {
        float phi = 0.5f * kPi + 0.5f * kPi * i / capRings;
        profile.push_back({radius * std::sin(phi), half - radius * std::cos(phi)});
    }
    profile.front().x = 0;
    profile.back().x = 0;
    return Lathe(profile, segments, color, "Capsule");
}

MeshPtr MeshBuilder::Plane(float width, float depth, int divisions, const Color& color) {
    FaceList f;
    divisions = std::max(divisions, 1);
    for (int i = 0; i < divisions; ++i)
        for (int j = 0; j < divisions; ++j) {
            float x0 = width * (static_cast<float>(i) / divisions - 0.5f);
            // Same formula as x0 of the next cell, so neighbouring quads meet on identical
            // coordinates. Width 10 in 2 divisions gives -5 to 0 and 0 to 5.
            float x1 = width * (static_cast<float>(i + 1) / divisions - 0.5f);
            float z0 = depth * (static_cast<float>(j) / divisions - 0.5f);
            float z1 = depth * (static_cast<float>(j + 1) / divisions - 0.5f);
            float u0 = static_cast<float>(i) / divisions, u1 = static_cast<float>(i + 1) / divisions;
            float v0 = static_cast<float>(j) / divisions, v1 = static_cast<float>(j + 1) / divisions;
            f.Quad({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, color, Vector3::up(), {u0, v0}, {u0, v1},
                   {u1, v1}, {u1, v0});
        }
    return f.Finish("Plane");
}

MeshPtr MeshBuilder::Sweep(const SweepProfile& profileIn, const std::vector<PathFrame>& path, bool caps) {
    FaceList f;
    if (profileIn.points.size() < 2 || path.size() < 2) return f.Finish("Sweep");
    SweepProfile profile = profileIn;
    size_t np = profile.points.size();
    size_t segCount = profile.closed ? np : np - 1;
    // Reads the local `profile` by reference, so after the reversal below it returns the reordered
    // colours.
    auto segColor = [&](size_t s) {
        if (profile.colors.empty()) return Color::white();
        return profile.colors[std::min(s, profile.colors.size() - 1)];
    };
    if (profile.closed) {
        // Twice the signed area; positive means counter-clockwise. A deck of width 4 and thickness
        // 0.3 gives 2.4. Open profiles skip this check, so their listing order decides which side
        // is the front.
        float area = 0;
        for (size_t i = 0; i < np; ++i) {
            Vector2 a = profile.points[i], b = profile.points[(i + 1) % np];
            area += a.x * b.y - b.x * a.y;
        }
        if (area < 0) {
            // Clockwise: reverse the points and keep each segment's colour with its segment.
            std::vector<Vector2> pts(profile.points.rbegin(), profile.points.rend());
            std::vector<Color> cols;
            // New segment s was old segment n-2-s, wrapping at the end: with four segments the old
            // ones are taken as 2, 1, 0, 3. profile.colors may be replaced only after this loop,
            // because segColor still reads it.
            for (size_t s = 0; s < segCount; ++s)
                cols.push_back(segColor((segCount - 1 - s + segCount - 1) % segCount));
            profile.points = pts;
            profile.colors = cols;
        }
    }

    // Frames: tangent from the neighbours, up made square to it, right = up x tangent.
    struct Frame {
        Vector3 p, t, u, r;
        float distance;
    };
    std::vector<Frame> frames(path.size());
    float travelled = 0;
    for (size_t k = 0; k < path.size(); ++k) {
        const Vector3& prev = path[k == 0 ? 0 : k - 1].position;
        const Vector3& next = path[k + 1 < path.size() ? k + 1 : k].position;
        Frame& fr = frames[k];
        fr.p = path[k].position;
        fr.t = SafeNormal(next - prev, Vector3::forward());
        // Removes the part of `up` that runs along the tangent. StraightPath depends on this, as
        // it passes plain world up even for a climbing road.
        Vector3 up = path[k].up - fr.t * Vector3::Dot(path[k].up, fr.t);
        fr.u = SafeNormal(up, Vector3::up());
        fr.r = Vector3::Cross(fr.u, fr.t);
        if (k > 0) travelled += Vector3::Distance(path[k].position, path[k - 1].position);
        fr.distance = travelled;
    }
    // Stretches that meet at a frame get their corners from here with the same inputs, so their
    // positions match exactly.
    auto place = [&](const Frame& fr, Vector2 q) { return fr.p + fr.r * q.x + fr.u * q.y; };

    float profileLength = 0;
    // Running length at each segment boundary, the source of u. For a deck of width 4 and
    // thickness 0.3 the total is 8.6, so the top spans u from 0 to about 0.47.
    std::vector<float> across(np + 1, 0);
    for (size_t s = 0; s < segCount; ++s) {
        profileLength += (profile.points[(s + 1) % np] - profile.points[s]).Magnitude();
        across[s + 1] = profileLength;
    }
    if (profileLength <= 0) profileLength = 1;

    for (size_t k = 0; k + 1 < frames.size(); ++k) {
        const Frame& f0 = frames[k];
        const Frame& f1 = frames[k + 1];
        Vector3 rm = (f0.r + f1.r).Normalized(), um = (f0.u + f1.u).Normalized();
        for (size_t s = 0; s < segCount; ++s) {
            Vector2 q0 = profile.points[s], q1 = profile.points[(s + 1) % np];
            Vector2 d = q1 - q0;
            // The segment direction turned a quarter to its right, in the average of the two end
            // frames. The deck's top runs right to left, d = (-width, 0), which gives um * width,
            // upwards.
            Vector3 outward = rm * d.y - um * d.x;
            float u0 = across[s] / profileLength, u1 = across[s + 1] / profileLength;
            f.Quad(place(f0, q0), place(f0, q1), place(f1, q1), place(f1, q0), segColor(s), outward, {u0, f0.distance},
                   {u1, f0.distance}, {u1, f1.distance}, {u0, f1.distance});
        }
    }

    // Each cap is a fan around the average of the points, which fits profiles where that point
    // sees every edge, such as convex ones. It takes the last segment's colour, which a reversal
    // leaves in last place.
    if (caps && profile.closed && np >= 3) {
        Vector2 centroid;
        for (const Vector2& q : profile.points) centroid += q;
        centroid = centroid / static_cast<float>(np);
        Color capColor = segColor(segCount - 1);
        for (int end = 0; end < 2; ++end) {
            const Frame& fr = end == 0 ? frames.front() : frames.back();
            Vector3 outward = end == 0 ? -fr.t : fr.t;
            Vector3 c = place(fr, centroid);
            for (size_t s = 0; s < np; ++s)
                f.Triangle(c, place(fr, profile.points[s]), place(fr, profile.points[(s + 1) % np]), capColor, outward);
        }
    }
    return f.Finish("Sweep");
}

std::vector<PathFrame> MeshBuilder::StraightPath(float length, int segments, float rise) {
    segments = std::max(segments, 1);
    std::vector<PathFrame> path;
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / segments;
        // `length` is measured level, not along the slope: length 10 with rise 2 puts the midpoint
        // at (0, 1, 5).
        path.push_back({{0, rise * t, length * t}, Vector3::up()});
    }
    return path;
}

std::vector<PathFrame> MeshBuilder::LoopPath(float radius, float lateralShift, int segments) {
    segments = std::max(segments, 8);
    std::vector<PathFrame> path;
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / segments;
        float a = 2 * kPi * t;
        // Ease the sideways shift so the deck enters and leaves straight.
        float shift = lateralShift * (t - std::sin(a) / (2 * kPi));
        // With a lateralShift of 4 the shift is about 0.36 after a quarter of the loop, 2 at the
        // top and 4 at the exit.
        Vector3 p{shift, radius - radius * std::cos(a), radius * std::sin(a)};
        Vector3 up{0, std::cos(a), -std::sin(a)};
        path.push_back({p, up});
    }
    return path;
}

std::vector<PathFrame> MeshBuilder::TurnPath(float radius, float angle, float bank, int segments) {
    segments = std::max(segments, 2);
    // Mirrors the turn in X while the arc uses the unsigned angle: radius 12 ends at (12, 0, 12)
    // for 90 degrees and at (-12, 0, 12) for -90.
    float side = angle >= 0 ? 1.0f : -1.0f;
    float total = std::fabs(angle) * Mathf::Deg2Rad;
    std::vector<PathFrame> path;
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / segments;
        float a = total * t;
        // Centre of the turn at (side * radius, 0, 0).
        Vector3 p{side * (radius - radius * std::cos(a)), 0, radius * std::sin(a)};
        Vector3 toCentre{side * std::cos(a), 0, -std::sin(a)};
        float b = bank * Mathf::Deg2Rad * std::sin(kPi * t);  // zero at both ends
        Vector3 up = Vector3::up() * std::cos(b) + toCentre * std::sin(b);
        path.push_back({p, up});
    }
    return path;
}

SweepProfile MeshBuilder::DeckProfile(float width, float thickness, const Color& top, const Color& side) {
    float h = width * 0.5f;
    SweepProfile p;
    // Counter-clockwise, so Sweep leaves the order alone, and starting with the top edge, so
    // colour 0 is the riding surface. The last colour, `side`, also goes on the end caps.
    p.points = {{h, 0}, {-h, 0}, {-h, -thickness}, {h, -thickness}};
    p.colors = {top, side, side, side};
    p.closed = true;
    return p;
}

MeshPtr MeshBuilder::Road(float length, float width, float thickness, const Color& top, const Color& side, int segments,
                          float rise) {
    MeshPtr m = Sweep(DeckProfile(width, thickness, top, side), StraightPath(length, segments, rise));
    m->name = "Road";
    return m;
}

MeshPtr MeshBuilder::Loop(float radius, float width, float thickness, float lateralShift, const Color& top,
                          const Color& side, int segments) {
    MeshPtr m = Sweep(DeckProfile(width, thickness, top, side), LoopPath(radius, lateralShift, segments));
    m->name = "Loop";
    return m;
}

MeshPtr MeshBuilder::BankedTurn(float radius, float angle, float bank, float width, float thickness, const Color& top,
                                const Color& side, int segments) {
    std::vector<PathFrame> path = TurnPath(radius, angle, bank, segments);
    // Bank about the inner edge: lift the centre line so the inner edge stays at path height.
    for (PathFrame& f : path) {
        // PathFrame carries no bank angle, so it is recovered from how far `up` leans from
        // vertical. Rounding can push the dot product just past 1, where acos gives NaN, hence the
        // clamp.
        float tilt = std::acos(std::clamp(Vector3::Dot(f.up.Normalized(), Vector3::up()), -1.0f, 1.0f));
        // The lowered edge lies half a width out on the tilted deck, so it hangs this far below
        // the centre: width 4 at 20 degrees lifts the path by about 0.68.
        f.position.y += 0.5f * width * std::sin(tilt);
    }
    MeshPtr m = Sweep(DeckProfile(width, thickness, top, side), path);
    m->name = "BankedTurn";
    return m;
}

}  // namespace nr
