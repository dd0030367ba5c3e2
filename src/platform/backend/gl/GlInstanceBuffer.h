#pragma once
#include <cstddef>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/SceneView.h"

namespace nr {

// One stream buffer with every instance matrix of a view (the sun's casters, then the batches),
// uploaded once per view and pointed at per draw.
class GlInstanceBuffer {
public:
    GlInstanceBuffer() = default;
    ~GlInstanceBuffer();
    GlInstanceBuffer(const GlInstanceBuffer&) = delete;
    GlInstanceBuffer& operator=(const GlInstanceBuffer&) = delete;

    void Init();
    void Upload(const std::vector<SceneView::MeshBatch>& casters, const std::vector<SceneView::MeshBatch>& batches);
    // Binds `vao` with its instance attributes (locations 4 to 7) at the given first matrix.
    void Bind(GLuint vao, size_t firstMatrix);
    // The first matrix of caster or batch i of the last upload.
    size_t casterOffset(size_t i) const { return casterOffset_[i]; }
    size_t batchOffset(size_t i) const { return batchOffset_[i]; }

private:
    GLuint vbo_ = 0;
    size_t capacity_ = 0;  // bytes
    std::vector<float> data_;
    std::vector<size_t> casterOffset_, batchOffset_;
};

}  // namespace nr
