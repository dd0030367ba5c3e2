#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Texture.h"
#include "platform/render/UiDrawList.h"

namespace nr {

// The geometry of one UI element in its local units (y up, relative to its pivot), before the
// event system places it on the window. Vertex colours multiply the element's colour.
class UiMesh {
public:
    struct Part {
        TexturePtr texture;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        // The vertex colours are the colours to show (rich-text colour tags): the element's
        // colour then adds only its alpha and the control-state colour.
        bool ownColor = false;
    };

    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Part> parts;
    // Move the whole mesh to whole window pixels (crisp text).
    bool pixelSnap = false;

    void Clear();
    // Following triangles use this texture (null: plain colour).
    void Use(const TexturePtr& texture, bool ownColor = false);
    uint32_t AddVertex(float x, float y, float u, float v, const Color& c);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // An axis-aligned quad from (x0, y0) to (x1, y1); (u0, v0) is the texture place of the
    // (x0, y0) corner.
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& c);
    // Appends another mesh.
    void Append(const UiMesh& other);
};

}  // namespace nr
