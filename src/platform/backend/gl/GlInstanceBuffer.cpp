#include "platform/backend/gl/GlInstanceBuffer.h"

#include <algorithm>

namespace nr {

GlInstanceBuffer::~GlInstanceBuffer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

void GlInstanceBuffer::Init() { glGenBuffers(1, &vbo_); }

void GlInstanceBuffer::Upload(const std::vector<SceneView::MeshBatch>& casters,
                              const std::vector<SceneView::MeshBatch>& batches) {
    data_.clear();
    casterOffset_.clear();
    batchOffset_.clear();
    for (auto* list : {&casters, &batches}) {
        auto& offsets = list == &casters ? casterOffset_ : batchOffset_;
        for (const auto& batch : *list) {
            offsets.push_back(data_.size() / 16);
            for (const Matrix4x4& m : batch.instances) data_.insert(data_.end(), m.m, m.m + 16);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = data_.size() * sizeof(float);
    if (bytes > capacity_) {
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data_.data());
}

void GlInstanceBuffer::Bind(GLuint vao, size_t firstMatrix) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (int i = 0; i < 4; ++i)
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, 64,
                              reinterpret_cast<void*>(firstMatrix * 64 + static_cast<size_t>(i) * 16));
}

}  // namespace nr
