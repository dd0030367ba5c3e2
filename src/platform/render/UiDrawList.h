#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace nr {

// One vertex of 2D user-interface geometry, in window pixels (origin top left, y down).
struct UiVertex {
    float x, y;
    float u, v;
    float r, g, b, a;
};

// Triangles that share one texture (null texture: plain colour), drawn in order.
struct UiBatch {
    TexturePtr texture;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // Scissor rectangle in window pixels (x, y, w, h); w < 0 means none (scroll views clip).
    float clip[4] = {0, 0, -1, -1};
};

// Everything the user interface draws in one frame, after the 3D scene, in hierarchy order.
struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiBatch> batches;
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

}  // namespace nr
