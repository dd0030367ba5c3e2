/*
 * Flattens a view's instance matrices into one CPU-side array, from which Bind uploads one batch's
 * slice, so Gather must run first.
 */
#include "platform/backend/gl/GlInstanceBuffer.h"

#include <algorithm>

namespace nr {

void GlInstanceBuffer::Gather(const std::vector<SceneView::MeshBatch>& casters,
                              const std::vector<SceneView::MeshBatch>& batches) {
    data_.clear();
    casterOffset_.clear();
    batchOffset_.clear();
    for (auto* list : {&casters, &batches}) {
        auto& offsets = list == &casters ? casterOffset_ : batchOffset_;
        for (const auto& batch : *list) {
            // Counted in matrices, not floats: after 48 floats the next batch starts at 3. Empty
            // batches get an entry too, keeping indices aligned.
            offsets.push_back(data_.size() / 16);
            for (const Matrix4x4& m : batch.instances) data_.insert(data_.end(), m.m, m.m + 16);
        }
    }
}

void GlInstanceBuffer::Bind(GlMeshStore::Entry& mesh, size_t firstMatrix, size_t count) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    // The inner min keeps the unsigned subtraction from wrapping when firstMatrix lies past the
    // end; count then becomes 0.
    count = std::min(count, data_.size() / 16 - std::min(firstMatrix, data_.size() / 16));
    size_t bytes = count * 64;
    if (bytes > mesh.instanceCapacity) {
        mesh.instanceCapacity = std::max(bytes, mesh.instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data_.data() + firstMatrix * 16);
}

}  // namespace nr
