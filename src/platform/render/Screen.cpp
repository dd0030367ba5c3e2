/*
 * Defines Screen's shared values and registers a reset block that puts the same starting numbers
 * back, so the two lists must stay in step.
 */
#include "platform/render/Screen.h"

#include "platform/object/StaticReset.h"

namespace nr {

int Screen::width = 1280;
int Screen::height = 720;
float Screen::dpi = 96.0f;
float Screen::safeLeft = 0.0f;
float Screen::safeRight = 0.0f;
float Screen::safeTop = 0.0f;
float Screen::safeBottom = 0.0f;

NR_STATIC_RESET(Screen, {
    Screen::width = 1280;
    Screen::height = 720;
    Screen::dpi = 96.0f;
    Screen::safeLeft = Screen::safeRight = Screen::safeTop = Screen::safeBottom = 0.0f;
});

}  // namespace nr
