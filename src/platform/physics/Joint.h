#pragma once
#include "platform/math/Math.h"
#include "platform/object/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

namespace nr {

class PhysicsSystem;
namespace physics {
struct JointRecord;
}

// Base of the joints: ties the rigid body on this object to connectedBody (or to the world
// when none) at `anchor` (local to this object). Destroying or disabling the joint frees them.
class Joint : public Component {
    NR_COMPONENT(Joint, Component);

public:
    Joint();
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 axis{1, 0, 0};  // local to this object
    // The anchor on the connected body (its local space); computed at creation to match the
    // current pose while autoConfigureConnectedAnchor is set.
    Vector3 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;
    float breakForce = Mathf::Infinity;   // N; the joint is destroyed when exceeded
    float breakTorque = Mathf::Infinity;  // N·m
    bool enableCollision = false;         // let the two bodies collide with each other

    // True once the joint broke (it is being destroyed).
    bool broken() const { return broken_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    friend class PhysicsWorld;
    PhysicsSystem* system_ = nullptr;
    physics::JointRecord* record_ = nullptr;
    bool broken_ = false;
};

}  // namespace nr
