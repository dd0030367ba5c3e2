#pragma once
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace nr {

// Draws the mesh of the object's MeshFilter with the renderer's materials.
class MeshRenderer : public Renderer {
    NR_COMPONENT(MeshRenderer, Renderer);

public:
    MeshPtr renderMesh() const override;

private:
    mutable Ref<MeshFilter> filter_;
};

}  // namespace nr
