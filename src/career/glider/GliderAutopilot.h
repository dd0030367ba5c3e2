#pragma once
#include "platform/math/Vector3.h"
#include "platform/object/FieldCodecRefs.h"

namespace nr {

class GliderController;

// The built-in pilot of the glider (--autopilot): flies through the rings of the course in
// order, then down onto the landing zone, using only the steering and up/down entry points of
// the chase camera, as the on-screen buttons and keys do.
class GliderAutopilot : public Component {
    NR_COMPONENT(GliderAutopilot, Component);

public:
    Ref<GliderController> glider;
    float steerGain = 1.0f / 20.0f;  // full steering at 20 degrees off the aim
    float climbGain = 0.25f;         // how hard a sink or climb off the glide line counts
    // What it decided last (for traces and tests).
    Vector3 aimPoint;
    Vector3 at;  // where the glider was
    float steer = 0.0f;
    float pitch = 0.0f;

    void Update() override;

private:
    bool flying_ = false;
};

}  // namespace nr
