#pragma once

namespace nr {

// The riding surfaces' textures, painted in code and registered with the texture library by
// name, so levels name them in their materials: "road" (asphalt in its own colour with white
// edge lines and a dashed centre line, one tile 24 m across and along), "asphalt", "grass" and
// "dirt" (grain around a mid grey that multiplies the surface's own colour). All tile
// seamlessly and are mipmapped by the renderer, so the ground keeps its grain into the distance
// without shimmering.
struct SurfaceTextures {
    static void Register();
};

}  // namespace nr
