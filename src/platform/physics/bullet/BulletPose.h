#pragma once
// Pose helpers shared by PhysicsWorld's files.
#include <algorithm>
#include <cmath>

#include <LinearMath/btTransform.h>

#include "platform/object/Transform.h"
#include "platform/physics/bullet/BulletConvert.h"

namespace nr::physics {

// A collider's shape kind, fixed by its component's class (ColliderRecord::kind).
enum ShapeKind { kBox = 0, kSphere = 1, kCapsule = 2, kMesh = 3, kWheel = 4 };

inline btTransform ObjectPose(const Transform* t) { return Pose(t->position(), t->rotation()); }

// A pure translation by v.
inline btTransform Shift(const btVector3& v) {
    btTransform t;
    t.setIdentity();
    t.setOrigin(v);
    return t;
}

inline float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Same pose within float noise (1e-5 m, about 0.05 degrees).
inline bool NearlySame(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

}  // namespace nr::physics
