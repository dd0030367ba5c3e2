#include "platform/render/Screen.h"

#include "platform/object/StaticReset.h"

namespace nr {

int Screen::width = 1280;
int Screen::height = 720;
float Screen::dpi = 96.0f;

NR_STATIC_RESET(Screen, {
    Screen::width = 1280;
    Screen::height = 720;
    Screen::dpi = 96.0f;
});

}  // namespace nr
