#pragma once

namespace nr {

// The size of the game's drawing surface in pixels, kept current by the render device.
struct Screen {
    static int width;
    static int height;
    // Dots per inch of the display; 96 when the platform does not say.
    static float dpi;
};

}  // namespace nr
