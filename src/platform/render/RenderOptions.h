#pragma once
#include <string>

namespace nr {

// How the render device opens its window and context.
struct RenderOptions {
    int width = 1280;
    int height = 720;
    bool gles = false;      // OpenGL ES 3.0 instead of OpenGL 3.3 core (the Android path)
    bool headless = false;  // no display: SDL's offscreen video driver
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Nitro Ridge";
    int shadowMapSize = 1024;  // texels along each side of the sun's shadow map
};

}  // namespace nr
