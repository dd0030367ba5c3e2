#pragma once
#include "platform/math/Vector3.h"

namespace nr {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// What a ray, line or sphere cast hit: world point and surface normal, distance along the cast (m).
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    // Triangle of a mesh collider that was hit, -1 for other shapes.
    int triangleIndex = -1;

    Rigidbody* rigidbody() const;
    // The hit body's transform when the collider belongs to a rigid body, else the collider's.
    Transform* transform() const;
    GameObject* gameObject() const;
};

}  // namespace nr
