#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/object/Ref.h"
#include "platform/physics/Joint.h"

namespace nr::physics {

struct BodyRecord;

// The physics side of one joint: the frames fixed when it was first made (relative to each
// body object's pose) and the Bullet constraint while both bodies are simulated.
struct JointRecord {
    Joint* joint = nullptr;
    Ref<Joint> ref;
    uint64_t id = 0;
    bool live = false;
    bool framed = false;
    btTransform frameA, frameB;  // joint frame in each body object's space
    Rigidbody* connected = nullptr;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    std::vector<float> params;  // settings last applied, to wake the bodies when they change
    float twistOffset = 0.0f;   // radians, centres an uneven twist range of a character joint
    // A joint that could not be made waits for the body set to change (a body enabled, added or
    // removed) or for another connected body before it is tried again.
    uint64_t waitBodies = 0;  // body-set version of the failed try; 0 while not waiting
    Rigidbody* waitConnected = nullptr;
    bool warned = false;  // the warning of a joint that can never hold has been given
};

}  // namespace nr::physics
