#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/ContactPoint.h"

namespace nr {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// A contact as one side sees it: the other collider, its body and object, the contact points,
// and the other side's velocity relative to this side at the contact before the step (m/s).
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 relativeVelocity;
    // Total impulse the solver applied at the contact this step (N·s), pushing this side.
    Vector3 impulse;
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace nr
