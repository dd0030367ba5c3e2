#pragma once
#include "platform/math/Vector3.h"
#include "platform/object/GameObject.h"
#include "platform/physics/WheelCollider.h"

namespace nr {

// One wheel of the bike as the driving model sees it, built when the bike is created.
struct WheelComponent {
    Ref<GameObject> wheel;        // visual wheel
    Ref<GameObject> axle;         // visual axle that carries it
    Ref<WheelCollider> collider;  // the wheel contact
    Vector3 startPos;             // the axle's local position at creation
    float rotation = 0.0f;        // visual spin angle, degrees
    float maxSteer = 0.0f;        // steering angle at full lock, degrees
    bool drive = false;           // driven by the engine
};

}  // namespace nr
