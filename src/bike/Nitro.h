#pragma once

namespace nr {

// The bike's nitro as plain values, free of scene objects so it can be driven and checked on
// its own. Two gauges: the burn reserve (0..100, the HUD's shift bar), which a burn runs down
// and rest brings back, and the bar (0..1, the HUD's nitro bar), which a burn empties and which
// refills only while the button is released. `BikeControl` keeps the state in the fields its
// data names (`powerShift`, `shifmotor`, `shifting`, `currentFillAmount` and its setting's
// `displayValue` and `NitroIsRefilled`), hands it in once per wheel pass, and lets the torque,
// the sound, the exhaust and the HUD follow the result.
struct Nitro {
    static constexpr int kMinGear = 2;         // no burn in reverse or first
    static constexpr float kMinSpeed = 20.0f;  // display units; the burn needs more than this
    static constexpr float kFullReserve = 100.0f;
    static constexpr float kRearmAbove = 20.0f;   // reserve an emptied burn must recover past
    static constexpr float kBurnRate = 10.0f;     // reserve per s of wheel passes while burning
    static constexpr float kRestRate = 5.0f;      // reserve per s of wheel passes at rest
    static constexpr float kBarSeconds = 6.0f;    // s of wheel passes at fill speed 1 for a full bar
    static constexpr float kExhaustRate = 50.0f;  // exhaust particles per s while boosted

    struct State {
        float reserve = kFullReserve;  // powerShift
        bool armed = false;            // shifmotor: a burn may start
        bool burning = false;          // shifting
        float bar = 1.0f;              // displayValue: the level a burn runs down
        float shown = 1.0f;            // currentFillAmount: the level a refill runs up
        bool ready = true;             // NitroIsRefilled: the bar has nitro to give
    };

    // What a pass did to the bar, for the HUD.
    enum class Bar { Unchanged, Burned, Refilled };

    // One wheel pass of `dt` seconds with the button `held`, in `gear`, at `speed`.
    static Bar Pass(State& s, bool held, int gear, float speed, float fillSpeed, float dt);

    // The burn gives the nitro torque while the reserve lasts.
    static bool Boosted(const State& s) { return s.burning && s.reserve > 0.0f; }
};

}  // namespace nr
