#pragma once

namespace nr::physics {

struct BodyRecord;
struct ColliderRecord;

// What a Bullet collision object stands for: a rigid body's compound of solid colliders, or one
// collider of its own (a static collider or a trigger, with the body it follows if any).
struct ObjectOwner {
    BodyRecord* body = nullptr;
    ColliderRecord* collider = nullptr;
};

}  // namespace nr::physics
