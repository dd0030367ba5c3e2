#pragma once
#include <vector>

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
    float steerGain = 1.0f / 8.0f;    // full steering at 8 degrees between the track and the aim
    float yawDamping = 1.0f / 40.0f;  // steering taken off per degree a second of turning
    float lookahead = 30.0f;          // metres along the route to the point aimed at
    float climbGain = 0.25f;          // how hard a sink or climb off the glide line counts
    // What it decided last (for traces and tests).
    Vector3 aimPoint;
    Vector3 at;  // where the glider was
    float steer = 0.0f;
    float pitch = 0.0f;

    void Update() override;

private:
    bool flying_ = false;
    std::vector<Vector3> route_;  // where the flight started, the ring centres in order, the finish
    size_t leg_ = 0;              // the route's leg being flown: route_[leg_] to route_[leg_ + 1]
    void PlanRoute(const Vector3& from);
    Vector3 Lookahead(const Vector3& pos);
};

}  // namespace nr
