#pragma once
#include <string>
#include <vector>

#include "platform/input/GamepadAxis.h"
#include "platform/input/KeyCode.h"

namespace nr {

// A named virtual axis: keys that push it to -1 / +1 with smoothing, analog controller inputs
// that set it directly, or mouse movement.
struct InputAxis {
    enum class Kind { KeysAndControllers, MouseX, MouseY, MouseWheel };
    struct Analog {
        GamepadAxis axis;
        float scale;  // +1 or -1 (SDL's stick y grows downwards; "Vertical" wants up)
        float dead;   // dead zone, rescaled so the output still reaches 1
    };

    std::string name;
    Kind kind = Kind::KeysAndControllers;
    std::vector<KeyCode> positive;
    std::vector<KeyCode> negative;
    std::vector<Analog> analog;
    float gravity = 3.0f;      // units per second back to 0 with no key held
    float sensitivity = 3.0f;  // units per second towards the held direction; mouse: per pixel
    float dead = 0.001f;       // smaller smoothed key values read as 0
    bool snap = true;          // reversing direction jumps to 0 first

    // State, updated once per frame by InputState.
    float keyValue = 0.0f;
    float value = 0.0f;
    float rawValue = 0.0f;

    // One frame of key smoothing: moves `current` towards `target` (-1, 0 or 1) by
    // sensitivity × dt, or back to 0 by gravity × dt when target is 0; with snap, a reversal
    // starts from 0.
    static float Smooth(float current, float target, float sensitivity, float gravity, bool snap, float dt);
    // Applies a dead zone to an analog reading and rescales the rest to 0..1.
    static float DeadZone(float v, float dead);
};

}  // namespace nr
