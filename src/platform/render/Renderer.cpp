/*
 * Keeps the list of enabled renderers that RenderSystem walks, hands out shared or private
 * materials, and caches world bounds for culling. A renderer joins the list in OnEnable and leaves
 * it in OnDisable or its destructor, with activeSlot_ tracking its place.
 */
#include "platform/render/Renderer.h"

#include "platform/object/GameObject.h"
#include "platform/render/RenderCodecs.h"

namespace nr {

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
    EnumNames<ShadowCastingMode>::Set({{"Off", 0}, {"On", 1}, {"TwoSided", 2}, {"ShadowsOnly", 3}});
    t.Field("materials", &Renderer::materials);
    t.Field("shadowCastingMode", &Renderer::shadowCastingMode);
    t.Field("receiveShadows", &Renderer::receiveShadows);
}

ActiveList<Renderer>& Renderer::Active() {
    // Built on first use, so it exists whenever the first renderer is enabled.
    static ActiveList<Renderer> list;
    return list;
}

Renderer::Renderer() = default;

Renderer::~Renderer() {
    Active().Remove(activeSlot_, [](Renderer* r) -> int& { return r->activeSlot_; });
}

void Renderer::OnEnable() { Active().Add(this, activeSlot_); }

void Renderer::OnDisable() {
    Active().Remove(activeSlot_, [](Renderer* r) -> int& { return r->activeSlot_; });
    visible_ = false;
}

void Renderer::SetSharedMaterial(MaterialPtr m) {
    if (materials.empty()) materials.push_back(std::move(m));
    else materials[0] = std::move(m);
    // Slot 0 may now be shared with others, so the next material() call must copy it again.
    ownsMaterial_ = false;
}

MaterialPtr Renderer::material() {
    if (materials.empty()) materials.push_back(std::make_shared<Material>());
    if (!materials[0]) materials[0] = std::make_shared<Material>();
    // The first call puts a private copy in slot 0, so edits do not reach other renderers; later
    // calls return that same copy. It also gets batches of its own, since those are keyed by
    // material address.
    if (!ownsMaterial_) {
        auto copy = std::make_shared<Material>(*materials[0]);
        copy->name = materials[0]->name + " (Instance)";
        copy->assetName.clear();
        materials[0] = copy;
        ownsMaterial_ = true;
    }
    return materials[0];
}

Bounds Renderer::bounds() const {
    MeshPtr mesh = renderMesh();
    Transform* t = transform();
    if (!mesh) return Bounds(t->position(), Vector3::zero());
    // A mesh edited in place keeps its address, so its revision must change or the old bounds stay
    // in use.
    if (boundsVersion_ != t->version() || boundsMesh_ != mesh.get() || boundsRevision_ != mesh->revision) {
        worldBounds_ = mesh->bounds.Transformed(t->localToWorldMatrix());
        boundsVersion_ = t->version();
        boundsMesh_ = mesh.get();
        boundsRevision_ = mesh->revision;
    }
    return worldBounds_;
}

}  // namespace nr
