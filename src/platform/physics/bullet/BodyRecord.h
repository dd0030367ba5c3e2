#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/object/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/ObjectOwner.h"

namespace nr {
class WheelCollider;
}

namespace nr::physics {

struct ColliderRecord;
struct JointRecord;

// The physics side of one rigid body. Bullet's body sits at the centre of mass: its transform is
// the object's pose times a shift by `com`.
struct BodyRecord {
    Rigidbody* rb = nullptr;
    Ref<Rigidbody> ref;
    uint64_t id = 0;
    bool live = false;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    ObjectOwner owner;
    std::vector<ColliderRecord*> solids;    // compound children, by index
    std::vector<ColliderRecord*> triggers;  // trigger colliders that follow the body
    std::vector<JointRecord*> joints;
    bool shapeDirty = true;  // compound and mass properties need rebuilding

    // Field values the Bullet body was last set up with.
    float mass = -1.0f;
    bool kinematic = false;
    bool gravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    btVector3 com{0, 0, 0};  // local centre of mass in use
    btVector3 autoCom{0, 0, 0};
    btVector3 gravityVector{0, 0, 0};
    btVector3 inertia{1, 1, 1};

    uint64_t seenVersion = ~0ull;  // transform version after our last write
    // Pending MovePosition/MoveRotation, kept apart so a teleport of one part cancels only that
    // part's move and the other still applies from the teleported pose.
    bool movePosition = false;
    bool moveRotation = false;
    btVector3 targetPosition{0, 0, 0};        // object position to move to
    btQuaternion targetRotation{0, 0, 0, 1};  // object rotation to move to
    bool movedNow = false;                    // moved to its target in this step
    bool written = false;                     // pose written to the Transform after this step
    btVector3 preLinear{0, 0, 0};             // velocities at the start of the step, for contact reports
    btVector3 preAngular{0, 0, 0};
    std::vector<WheelCollider*> wheels;
    int depth = 0;
};

}  // namespace nr::physics
