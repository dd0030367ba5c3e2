#pragma once
#include <cstdint>

namespace nr {

// What the device did in the last finished frame.
struct RenderStats {
    int drawCalls = 0;       // every draw issued, shadow, sky, post and UI passes included
    int sceneDrawCalls = 0;  // mesh and particle draws of the camera passes only
    int64_t triangles = 0;
    int instances = 0;
    int64_t frames = 0;         // frames finished since the device was created
    int64_t programsBuilt = 0;  // shader programs compiled since the device was created
};

}  // namespace nr
