#pragma once
// Conversions between the game's math types and Bullet's. Both use the same component order
// and the same quaternion algebra, so values pass straight through.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/math/Math.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace nr::physics {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 ToNr(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion ToNr(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// Removes the parts of an angular velocity about the body's frozen local axes.
inline btVector3 ProjectFrozen(const btRigidBody& body, RigidbodyConstraints c, const btVector3& w) {
    if (!HasAny(c, RigidbodyConstraints::FreezeRotation)) return w;
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    btVector3 local = basis.transpose() * w;
    if (HasAny(c, RigidbodyConstraints::FreezeRotationX)) local.setX(0);
    if (HasAny(c, RigidbodyConstraints::FreezeRotationY)) local.setY(0);
    if (HasAny(c, RigidbodyConstraints::FreezeRotationZ)) local.setZ(0);
    return basis * local;
}

}  // namespace nr::physics
