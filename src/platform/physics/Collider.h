#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/TypeRegistry.h"
#include "platform/physics/PhysicMaterial.h"

namespace nr {

class Rigidbody;
class PhysicsSystem;
namespace physics {
struct ColliderRecord;
class PairFilter;
}  // namespace physics

// Base of every collider. A collider on a rigid body's object or below it (with no nearer rigid
// body) moves with that body; otherwise it is static. Triggers report overlaps and never push.
class Collider : public Component {
    NR_COMPONENT(Collider, Component);

public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    PhysicMaterial material;

    // The rigid body this collider moves with, null for a static collider.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    friend class PhysicsSystem;
    friend class PhysicsWorld;
    friend struct Physics;
    friend class physics::PairFilter;
    // Wheel contacts have no shape of their own.
    virtual bool HasShape() const { return true; }

    PhysicsSystem* system_ = nullptr;
    physics::ColliderRecord* record_ = nullptr;
    // Instance ids of colliders this one does not touch (Physics::IgnoreCollision).
    std::vector<uint64_t> ignored_;
};

}  // namespace nr
