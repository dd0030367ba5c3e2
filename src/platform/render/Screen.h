#pragma once

namespace nr {

// The size of the game's drawing surface in pixels, kept current by the render device.
struct Screen {
    static int width;
    static int height;
    // Dots per inch of the display; 96 when the platform does not say.
    static float dpi;
    // Pixels along each edge that a display cut-out, rounded corner or system bar hides from
    // touch; zero where the platform reports none (desktop windows).
    static float safeLeft, safeRight, safeTop, safeBottom;
};

}  // namespace nr
