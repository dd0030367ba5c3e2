/*
 * Collects many small solids into one vertex-coloured mesh. Ready-made shapes go through Append,
 * which scales, turns and moves a copy of a source mesh; cones and quads go through Triangle,
 * which settles winding and normal. These two and Disc write to the same pending mesh and keep its
 * vertex, normal, colour and uv lists equally long. Finish hands that mesh over and starts a fresh
 * one.
 */
#include "highway/HighwayMeshKit.h"

#include <cmath>

#include "platform/render/MeshBuilder.h"

namespace nr {

HighwayMeshKit::HighwayMeshKit(std::string name) : name_(std::move(name)), mesh_(std::make_shared<Mesh>()) {}

// Scale is applied first, then rotation, then position. No component of `scale` may be zero,
// because the normals are divided by it.
void HighwayMeshKit::Append(const Mesh& src, const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
    Mesh& m = *mesh_;
    // Must be read before the loop grows the list: with 24 vertices already stored, index 0 of
    // `src` becomes 24.
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (size_t i = 0; i < src.vertices.size(); ++i) {
        const Vector3& v = src.vertices[i];
        m.vertices.push_back(pos + rot * Vector3{v.x * scale.x, v.y * scale.y, v.z * scale.z});
        // Normals of a scaled solid follow the inverse scale.
        Vector3 n = src.normals.empty() ? Vector3::up() : src.normals[i];
        // Example: a slope with normal (1, 1, 0) stretched by 2 along x gets (0.5, 1, 0), which
        // leans further up as the slope flattens. The division changes the length, hence the
        // Normalized.
        m.normals.push_back((rot * Vector3{n.x / scale.x, n.y / scale.y, n.z / scale.z}).Normalized());
        m.colors.push_back(src.colors.empty() ? Color::white() : src.colors[i]);
        m.uv.push_back({});
    }
    for (uint32_t t : src.triangles) m.triangles.push_back(base + t);
}

void HighwayMeshKit::Box(const Vector3& centre, const Vector3& size, const Color& color, float yaw) {
    static const MeshPtr unit = MeshBuilder::Box({1.0f, 1.0f, 1.0f});
    // The unit box is shared by all calls, so the colour goes on a copy.
    Mesh tinted = *unit;
    tinted.colors.assign(tinted.vertices.size(), color);
    Append(tinted, centre, Quaternion::Euler(0.0f, yaw, 0.0f), size);
}

void HighwayMeshKit::Triangle(Vector3 a, Vector3 b, Vector3 c, const Color& color, const Vector3& outward) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    // The cross product's length is twice the area. A sliver near zero has no usable direction to
    // normalise, so it is dropped and adds no vertices.
    if (n.SqrMagnitude() < 1e-12f) return;
    if (Vector3::Dot(n, outward) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    n = n.Normalized();
    Mesh& m = *mesh_;
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c});
    m.normals.insert(m.normals.end(), {n, n, n});
    m.colors.insert(m.colors.end(), {color, color, color});
    m.uv.insert(m.uv.end(), {Vector2{}, Vector2{}, Vector2{}});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2});
}

void HighwayMeshKit::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color,
                          const Vector3& outward) {
    // The halves share the a–c diagonal and each is turned to `outward` on its own, so the corners
    // may go round either way.
    Triangle(a, b, c, color, outward);
    Triangle(a, c, d, color, outward);
}

void HighwayMeshKit::Disc(const Vector3& middle, float rx, float rz, int segments, const Color& centre,
                          const Color& edge) {
    Mesh& m = *mesh_;
    const Vector3 up = Vector3::up();
    // The wedges bypass Triangle because it gives all three corners one colour, while the fade
    // needs `centre` and `edge` on different corners.
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2.0f * Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(segments);
        Vector3 p0 = middle + Vector3{std::cos(a0) * rx, 0.0f, std::sin(a0) * rz};
        Vector3 p1 = middle + Vector3{std::cos(a1) * rx, 0.0f, std::sin(a1) * rz};
        uint32_t base = static_cast<uint32_t>(m.vertices.size());
        // (middle, p1, p0) faces up, as Triangle would wind it for an upward face.
        m.vertices.insert(m.vertices.end(), {middle, p1, p0});
        m.normals.insert(m.normals.end(), {up, up, up});
        m.colors.insert(m.colors.end(), {centre, edge, edge});
        m.uv.insert(m.uv.end(), {Vector2{}, Vector2{}, Vector2{}});
        m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2});
    }
}

void HighwayMeshKit::Cone(const Vector3& base, float radius, float height, int segments, const Color& color) {
    Vector3 apex = base + Vector3{0.0f, height, 0.0f};
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2.0f * Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(segments);
        Vector3 p0 = base + Vector3{std::cos(a0) * radius, 0.0f, std::sin(a0) * radius};
        Vector3 p1 = base + Vector3{std::cos(a1) * radius, 0.0f, std::sin(a1) * radius};
        Vector3 mid = (p0 + p1) * 0.5f - base;
        // The hint leans out and up like the cone's side: radius 2 and height 4 give about 2 out
        // and 1 up. Triangle uses only its sign against the normal; the max keeps a zero height
        // from dividing by zero.
        Triangle(p0, p1, apex, color, mid + Vector3{0.0f, radius * radius / std::max(height, 0.01f), 0.0f});
        Triangle(p0, p1, base, color, Vector3::down());
    }
}

void HighwayMeshKit::Cylinder(const Vector3& base, float radius, float height, int segments, const Color& color) {
    MeshPtr c = MeshBuilder::Cylinder(radius, height, segments, color);
    Append(*c, base + Vector3{0.0f, height * 0.5f, 0.0f}, Quaternion::identity(), {1.0f, 1.0f, 1.0f});
}

void HighwayMeshKit::Rock(const Vector3& centre, const Vector3& size, const Color& color) {
    static const MeshPtr unit = MeshBuilder::Sphere(0.5f, 6, 4);
    Mesh tinted = *unit;
    tinted.colors.assign(tinted.vertices.size(), color);
    // The yaw comes from the width, so rocks of different widths show different sides while equal
    // sizes always match: 2 m wide gives 74 degrees.
    Append(tinted, centre, Quaternion::Euler(0.0f, size.x * 37.0f, 0.0f), size);
}

MeshPtr HighwayMeshKit::Finish() {
    MeshPtr out = mesh_;
    out->name = name_;
    out->RecalculateBounds();
    // A new mesh is needed here, or later pieces would be added to the one just handed out.
    mesh_ = std::make_shared<Mesh>();
    return out;
}

}  // namespace nr
