/*
 * Lists the settings shared by all joints and ties a joint's life to its world's physics system:
 * enabling adds it and makes it live, disabling keeps it but not live, destroying removes it.
 */
#include "platform/physics/Joint.h"

#include "platform/object/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/bullet/PhysicsWorld.h"

namespace nr {

void Joint::Reflect(TypeBuilder<Joint>& t) {
    t.Field("connectedBody", &Joint::connectedBody);
    t.Field("anchor", &Joint::anchor);
    t.Field("axis", &Joint::axis);
    t.Field("connectedAnchor", &Joint::connectedAnchor);
    t.Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor);
    t.Field("breakForce", &Joint::breakForce);
    t.Field("breakTorque", &Joint::breakTorque);
    t.Field("enableCollision", &Joint::enableCollision);
}

Joint::Joint() = default;

Joint::~Joint() {
    if (system_) system_->impl().RemoveJoint(this);
}

void Joint::OnEnable() {
    if (!system_) system_ = PhysicsSystem::For(gameObject()->world());
    // A world without physics leaves the joint inert; the next enable looks again.
    if (!system_) return;
    system_->impl().AddJoint(this);
    system_->impl().SetJointLive(this, true);
}

void Joint::OnDisable() {
    if (system_) system_->impl().SetJointLive(this, false);
}

void Joint::OnDestroy() {
    if (system_) system_->impl().RemoveJoint(this);
    // With this null, the destructor skips a second removal.
    system_ = nullptr;
}

}  // namespace nr
