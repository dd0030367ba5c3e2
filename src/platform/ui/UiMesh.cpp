/*
 * Builds an indexed triangle list split into parts, each a run of indices drawn with one texture
 * and colour rule. Use picks the part and the triangles added after it extend the last one, so the
 * parts lie back to back in index order. Vertices belong to no part.
 */
#include "platform/ui/UiMesh.h"

namespace nr {

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
    parts.clear();
    pixelSnap = false;
}

void UiMesh::Use(const TexturePtr& texture, bool ownColor) {
    if (!parts.empty() && parts.back().texture == texture && parts.back().ownColor == ownColor) return;
    // The last part holds no triangles yet, so it is retargeted and no empty part is left behind.
    if (!parts.empty() && parts.back().indexCount == 0) {
        parts.back().texture = texture;
        parts.back().ownColor = ownColor;
        return;
    }
    parts.push_back({texture, static_cast<uint32_t>(indices.size()), 0, ownColor});
}

uint32_t UiMesh::AddVertex(float x, float y, float u, float v, const Color& c) {
    vertices.push_back({x, y, u, v, c.r, c.g, c.b, c.a});
    return static_cast<uint32_t>(vertices.size() - 1);
}

void UiMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    if (parts.empty()) parts.push_back({nullptr, static_cast<uint32_t>(indices.size()), 0});
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    parts.back().indexCount += 3;
}

void UiMesh::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& c) {
    uint32_t a = AddVertex(x0, y0, u0, v0, c);
    uint32_t b = AddVertex(x0, y1, u0, v1, c);
    uint32_t d = AddVertex(x1, y1, u1, v1, c);
    uint32_t e = AddVertex(x1, y0, u1, v0, c);
    AddTriangle(a, b, d);
    AddTriangle(d, e, a);
}

void UiMesh::Append(const UiMesh& o) {
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), o.vertices.begin(), o.vertices.end());
    for (const Part& p : o.parts) {
        Use(p.texture, p.ownColor);
        // Indices count from the start of their own mesh: with 4 vertices already here, index 2 of
        // the other becomes 6.
        for (uint32_t k = 0; k < p.indexCount; ++k) indices.push_back(o.indices[p.firstIndex + k] + base);
        parts.back().indexCount += p.indexCount;
    }
}

}  // namespace nr
