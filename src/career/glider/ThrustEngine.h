#pragma once
#include "platform/object/FieldCodecRefs.h"

namespace nr {

class Rigidbody;

// A small engine that pushes a rigid body along the engine's own up direction, at the engine's
// position, with `maxPower` × `currentPowerPercentage` newtons each physics step. In hover mode
// it instead holds the body up over the ground below it: an upward acceleration that grows
// with the body's speed, only while the ground is nearer than `hoverDistance`.
class ThrustEngine : public Component {
    NR_COMPONENT(ThrustEngine, Component);

public:
    float maxPower = 0.0f;  // set each step by whoever flies the body
    float currentPowerPercentage = 1.0f;
    bool hoverMode = false;
    float hoverDistance = 2.0f;   // m
    float hoverSafeRange = 1.0f;  // m of ray beyond the hover height
    Ref<Rigidbody> boundObject;   // the body to push; empty: the one on this object
    Ref<Rigidbody> thruster;      // the body actually pushed
    bool forceDisableThruster = false;
    float lastHoverPerc = 0.0f;

    // Takes the body to push; with none to be found the engine stays idle for good.
    void Start() override;
    void FixedUpdate() override;

private:
    bool bound_ = false;
    void Bind();
};

}  // namespace nr
