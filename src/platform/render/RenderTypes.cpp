/*
 * Adds the render component types to the type registry, and does nothing on a repeated call.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/Renderer.h"

namespace nr {

void RegisterRenderTypes() {
    auto& r = TypeRegistry::Get();
    // Camera stands for the whole set, so registering it separately beforehand would make this
    // call skip the other types.
    if (r.Find(typeid(Camera))) return;  // already registered
    r.Add<Camera>();
    r.Add<Light>();
    r.Add<MeshFilter>();
    r.Add<Renderer>();
    r.Add<MeshRenderer>();
    r.Add<ParticleSystem>();
    r.Add<PostProcessing>();
    r.Add<RenderEnvironment>();
}

}  // namespace nr
