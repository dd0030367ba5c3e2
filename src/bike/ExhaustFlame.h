#pragma once
#include "platform/math/Color.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

class BikeControl;

// A flame at an exhaust tip, on an object whose +Z points out of the pipe: each frame it
// stretches along +Z and changes its glow with the bike's throttle (a short orange flicker on
// the gas) and nitro (a long blue-white jet). Its first renderer below it is given its own
// material copy; the bike is the nearest BikeControl above.
class ExhaustFlame : public Component {
    NR_COMPONENT(ExhaustFlame, Component);

public:
    float idleLength = 0.0f;      // scale along +Z with the throttle closed
    float throttleLength = 0.8f;  // with the throttle open
    float nitroLength = 1.5f;     // while the nitro burns
    float flicker = 0.25f;        // ± fraction, so the flame lives
    Color throttleGlow{1.2f, 0.35f, 0.05f, 1.0f};
    Color nitroGlow{0.2f, 0.7f, 2.2f, 1.0f};

    // The length for the inputs: throttle 0..1, nitro burning, a flicker phase -1..1.
    float LengthFor(float throttle, bool nitro, float wobble) const;

    void Start() override;
    void LateUpdate() override;

private:
    BikeControl* bike_ = nullptr;
    float length_ = 0.0f;
    float phase_ = 0.0f;
};

}  // namespace nr
