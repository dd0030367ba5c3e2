/*
 * Finds the mesh to draw through the MeshFilter on the same object, and registers no fields of its
 * own.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/object/GameObject.h"

namespace nr {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>&) {}

MeshPtr MeshRenderer::renderMesh() const {
    // Looked up on first use and kept; a failed lookup is retried on the next call.
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    return filter_ ? filter_->mesh : nullptr;
}

}  // namespace nr
