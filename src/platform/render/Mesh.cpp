#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace nr {

bool Mesh::IsClosed() const {
    if (closedRevision_ == revision) return closed_;
    closedRevision_ = revision;
    closed_ = false;
    if (triangles.empty() || triangles.size() % 3 != 0) return false;
    // Flat-shaded meshes repeat a corner once per face: corners are matched by their position,
    // rounded to a tenth of a millimetre so a corner computed twice still meets itself.
    struct Key {
        int64_t x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            uint64_t h = static_cast<uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
            h ^= static_cast<uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
            h ^= static_cast<uint64_t>(k.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
            return static_cast<size_t>(h);
        }
    };
    std::vector<uint32_t> corner(vertices.size());
    std::unordered_map<Key, uint32_t, KeyHash> byPosition;
    byPosition.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
        Key key{std::llround(v.x * 1e4), std::llround(v.y * 1e4), std::llround(v.z * 1e4)};
        corner[i] = byPosition.emplace(key, static_cast<uint32_t>(byPosition.size())).first->second;
    }
    // Each directed edge a -> b must be met by exactly one b -> a.
    std::unordered_map<uint64_t, int> edges;
    edges.reserve(triangles.size());
    int open = 0;
    for (size_t t = 0; t < triangles.size(); t += 3) {
        uint32_t c[3];
        for (int k = 0; k < 3; ++k) {
            uint32_t index = triangles[t + k];
            if (index >= vertices.size()) return false;
            c[k] = corner[index];
        }
        if (c[0] == c[1] || c[1] == c[2] || c[2] == c[0]) continue;  // degenerate: covers nothing
        for (int k = 0; k < 3; ++k) {
            uint32_t a = c[k], b = c[(k + 1) % 3];
            int& forward = edges[static_cast<uint64_t>(a) << 32 | b];
            if (++forward > 1) return false;  // three faces on one edge, or a face turned over
            int& backward = edges[static_cast<uint64_t>(b) << 32 | a];
            open += backward > 0 ? -1 : 1;
        }
    }
    closed_ = open == 0;
    return closed_;
}

bool Mesh::IsFlat() const {
    if (flatRevision_ == revision) return flat_;
    flatRevision_ = revision;
    flat_ = false;
    // Corners without a normal are drawn facing up, so such a mesh is flat where all are missing.
    auto normal = [&](uint32_t i) { return i < normals.size() ? normals[i] : Vector3::up(); };
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        Vector3 a = normal(triangles[t]), b = normal(triangles[t + 1]), c = normal(triangles[t + 2]);
        if (!(a.x == b.x && a.y == b.y && a.z == b.z && a.x == c.x && a.y == c.y && a.z == c.z)) return false;
    }
    flat_ = true;
    return true;
}

MeshFill Mesh::Fill(Vector3* frontNormal) const {
    if (fillRevision_ != revision) {
        fillRevision_ = revision;
        fill_ = MeshFill::Partial;
        fillNormal_ = Vector3::zero();
        Vector3 lo = bounds.min(), hi = bounds.max(), size = bounds.size();
        float tolerance = 1e-4f * std::max({size.x, size.y, size.z, 1e-3f});
        bool inside = !vertices.empty() && triangles.size() % 3 == 0;
        for (const Vector3& v : vertices)
            inside = inside && v.x >= lo.x - tolerance && v.x <= hi.x + tolerance && v.y >= lo.y - tolerance &&
                     v.y <= hi.y + tolerance && v.z >= lo.z - tolerance && v.z <= hi.z + tolerance;
        for (uint32_t i : triangles) inside = inside && i < vertices.size();
        if (inside) {
            // Twice each triangle's area along its front normal ((b - a) x (c - a) points out),
            // and six times the volume a closed mesh encloses.
            double volume = 0;
            Vector3 area;
            int thin = -1;
            for (int axis = 0; axis < 3; ++axis)
                if (size[axis] <= tolerance) thin = thin < 0 ? axis : 3;
            bool flat = thin >= 0 && thin < 3, oneWay = true;
            float facing = 0;
            for (size_t t = 0; t < triangles.size(); t += 3) {
                Vector3 a = vertices[triangles[t]], b = vertices[triangles[t + 1]], c = vertices[triangles[t + 2]];
                Vector3 n = Vector3::Cross(b - a, c - a);
                volume += static_cast<double>(Vector3::Dot(a, Vector3::Cross(b, c)));
                area += n;
                if (!flat || n[thin] == 0) continue;
                if (facing == 0) facing = n[thin];
                if (n[thin] * facing < 0) oneWay = false;
            }
            double box = static_cast<double>(size.x) * size.y * size.z;
            if (thin < 0 && box > 0 && IsClosed() && std::fabs(volume / 6 - box) <= 1e-4 * box) {
                fill_ = MeshFill::Box;
            } else if (flat && oneWay) {
                // The triangles must add up to the whole rectangle, none of them turned over.
                int u = (thin + 1) % 3, v = (thin + 2) % 3;
                double rect = static_cast<double>(size[u]) * size[v];
                double sum = std::fabs(static_cast<double>(area[thin])) * 0.5;
                if (rect > 0 && std::fabs(sum - rect) <= 1e-4 * rect) {
                    fill_ = MeshFill::Rectangle;
                    fillNormal_[thin] = area[thin] > 0 ? 1.0f : -1.0f;
                }
            }
        }
    }
    if (frontNormal) *frontNormal = fillNormal_;
    return fill_;
}

SubMesh Mesh::GetSubMesh(int index) const {
    if (subMeshes.empty()) return {0, static_cast<uint32_t>(triangles.size())};
    if (index < 0 || index >= static_cast<int>(subMeshes.size())) return {};
    return subMeshes[index];
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds.SetMinMax(lo, hi);
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Clockwise seen from the front in a left-handed frame: (b-a) x (c-a) points out.
        Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = n.Normalized();
    MarkChanged();
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
    subMeshes.clear();
    bounds = Bounds();
    MarkChanged();
}

}  // namespace nr
