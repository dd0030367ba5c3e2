#pragma once

namespace nr {

// How this run was started, for game code that behaves differently in scripted runs.
struct RunFlags {
    static bool headless;   // --headless: virtual clock, no window or sound device
    static bool autopilot;  // --autopilot: the built-in rider drives the player's vehicle
};

}  // namespace nr
