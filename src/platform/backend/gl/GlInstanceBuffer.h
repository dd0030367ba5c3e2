#pragma once
#include <cstddef>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backend/gl/GlMeshStore.h"
#include "platform/render/SceneView.h"

namespace nr {

// Every instance matrix of a view (the sun's casters, then the batches), gathered once per view;
// each draw copies its batch's share into the mesh's own instance buffer.
class GlInstanceBuffer {
public:
    void Gather(const std::vector<SceneView::MeshBatch>& casters, const std::vector<SceneView::MeshBatch>& batches);
    // Binds the mesh's vertex array with `count` matrices from the given first one as its
    // instances (locations 4 to 7).
    void Bind(GlMeshStore::Entry& mesh, size_t firstMatrix, size_t count);
    // The first matrix of caster or batch i of the last upload.
    size_t casterOffset(size_t i) const { return casterOffset_[i]; }
    size_t batchOffset(size_t i) const { return batchOffset_[i]; }

private:
    std::vector<float> data_;
    std::vector<size_t> casterOffset_, batchOffset_;
};

}  // namespace nr
