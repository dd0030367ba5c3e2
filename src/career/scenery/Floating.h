#pragma once
#include "platform/math/Vector3.h"
#include "platform/object/FieldCodecRefs.h"

namespace nr {

// Turns its object about the world vertical and bobs it up and down about where it stood when
// it first ran: y = start + amplitude · sin(fixed time · π · frequency). An object with a
// kinematic body is moved through its body, so it pushes what it meets instead of jumping
// into it.
class Floating : public Component {
    NR_COMPONENT(Floating, Component);

public:
    float degreesPerSecond = 15.0f;
    float amplitude = 0.5f;  // m
    float frequency = 1.0f;  // half-waves per second
    Vector3 posOffset;       // the position it bobs about
    Vector3 tempPos;         // this frame's position

    void Start() override;
    void Update() override;
};

}  // namespace nr
