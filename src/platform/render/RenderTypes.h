#pragma once

namespace nr {

// Registers the renderer's component types (cameras, lights, mesh filters and renderers,
// particle systems, post effects, the scene's render environment) with the type registry.
void RegisterRenderTypes();

}  // namespace nr
