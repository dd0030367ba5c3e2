#pragma once
#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"

namespace nr::test {

// Puts a bike's body at rest at a ground point of the test ground, heading +Z. The bike queues
// its upright rotation every frame, so the pending move is re-aimed too, or the next physics
// step would put the body back where the move was queued.
inline void PlaceAtRest(Rigidbody& body, float x, float z) {
    const Vector3 at{x, 0.92f, z};
    body.SetPosition(at);
    body.SetRotation(Quaternion::identity());
    body.SetVelocity({});
    body.SetAngularVelocity({});
    body.MovePosition(at);
    body.MoveRotation(Quaternion::identity());
}

}  // namespace nr::test
