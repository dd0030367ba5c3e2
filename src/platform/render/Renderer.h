#pragma once
#include <vector>

#include "platform/object/TypeRegistry.h"
#include "platform/render/ActiveList.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace nr {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

// Base of everything drawn with materials. `materials[i]` draws sub-mesh i.
class Renderer : public Component {
    NR_COMPONENT(Renderer, Component);

public:
    Renderer();
    ~Renderer() override;

    std::vector<MaterialPtr> materials;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    // The first material, shared with whatever else uses it.
    MaterialPtr sharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
    void SetSharedMaterial(MaterialPtr m);
    // This renderer's own copy of its first material, made on first use, so changes stay here.
    MaterialPtr material();
    void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }

    // The mesh drawn, or null.
    virtual MeshPtr renderMesh() const { return nullptr; }
    // World-space box around the drawn mesh.
    Bounds bounds() const;
    // Drawn by some camera in the last rendered frame.
    bool isVisible() const { return visible_; }

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<Renderer*>& ActiveRenderers() { return Active().items(); }

private:
    friend class RenderSystem;
    static ActiveList<Renderer>& Active();
    int activeSlot_ = -1;
    bool ownsMaterial_ = false;
    bool visible_ = false;
    // World bounds cached against the transform's version and the mesh's revision.
    mutable Bounds worldBounds_;
    mutable uint64_t boundsVersion_ = ~0ull;
    mutable const Mesh* boundsMesh_ = nullptr;
    mutable uint64_t boundsRevision_ = 0;
};

}  // namespace nr
