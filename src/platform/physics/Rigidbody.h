#pragma once
#include "platform/math/Math.h"
#include "platform/object/TypeRegistry.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace nr {

class PhysicsSystem;
namespace physics {
struct BodyRecord;
}

// A simulated body. Its colliders are those on its object and on child objects that have no
// rigid body of their own. The body's pose is written to the Transform after each fixed step;
// moving the Transform from game code teleports the body. Angular values are in radians and
// radians per second. Field changes take effect at the next physics call or step.
class Rigidbody : public Component {
    NR_COMPONENT(Rigidbody, Component);

public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;          // kg
    float drag = 0.0f;          // linear damping, 1/s: v shrinks by drag·dt per step
    float angularDrag = 0.05f;  // angular damping, 1/s
    bool useGravity = true;
    bool isKinematic = false;  // moved by game code only, pushes dynamic bodies
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float maxAngularVelocity = 7.0f;  // rad/s
    // Centre of mass in the object's local space (m); computed from the colliders while
    // automaticCenterOfMass is set.
    Vector3 centerOfMass;
    bool automaticCenterOfMass = true;

    void SetCenterOfMass(const Vector3& local) {
        centerOfMass = local;
        automaticCenterOfMass = false;
    }
    // Back to the centre of mass computed from the colliders.
    void ResetCenterOfMass() { automaticCenterOfMass = true; }
    Vector3 worldCenterOfMass() const;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second about the world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports the body (and its Transform) with no sweep.
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    // Kinematic bodies travel to the pose during the next step, pushing what they meet; dynamic
    // bodies are placed there at the start of the next step, keeping their velocity.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push away from `position` that fades linearly to nothing at `radius` (0 = no fade);
    // upwardsModifier lowers the apparent explosion centre by that many metres.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    // Velocity of a world point moving with the body (m/s).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsSystem;
    friend class PhysicsWorld;
    // Brings the body record up to date with the fields; null when not simulated.
    physics::BodyRecord* Live() const;
    PhysicsSystem* system_ = nullptr;
    physics::BodyRecord* record_ = nullptr;
};

}  // namespace nr
