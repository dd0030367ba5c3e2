#pragma once
#include <vector>

#include "bike/RiderIKPoints.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Math.h"
#include "platform/object/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace nr {

class BikeControl;

// The rider of the career bike: drives the rider's animation from the bike (speed, steering,
// air time), pins hands and feet to the grips and footrests by IK, and when the bike crashes
// throws the rider off as a ragdoll and seats them again after RestTime seconds. Sits on the
// rider's root beside its Animator.
class BikeAnimation : public Component {
    NR_COMPONENT(BikeAnimation, Component);

public:
    Ref<Animator> animator;
    bool ikActive = true;
    float RestTime = 5.0f;  // s
    RiderIKPoints IKPoints;
    Ref<GameObject> myBike;
    Ref<GameObject> player;
    Ref<GameObject> eventPoint;
    Ref<AudioSource> crashSound;
    Ref<Rigidbody> bikeRigidbody;
    Ref<BikeControl> BikeScript;
    Vector3 myPosition;
    Quaternion myRotation;
    float timer = 0.0f;
    float steer = 0.0f;
    float speed = 0.0f;
    float groundedTime = 0.0f;
    bool grounded = true;

    // true: ragdoll on (bones simulated and colliding); false: bones kinematic, colliders off.
    void DisableRagdoll(bool active);
    bool ragdollOn() const { return ragdollOn_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnAnimatorIK(int layerIndex) override;

protected:
    // The first object of that name at or below `root`, depth first.
    static GameObject* FindNamed(GameObject* root, const std::string& name);
    // Finds what the template left unset: the bike above the rider and its named points.
    void FindBikeParts();
    // The rider leaves the bike as a ragdoll moving with it.
    void ThrowRider();
    // Gives the ragdoll's bones the bike's motion (and a throw upwards of kThrowUp m/s).
    void LaunchBones();
    static constexpr float kThrowUp = 2.5f;
    // Riding: animation on, ragdoll off, the rider on MainBody in the seated pose.
    void SeatRider();
    // Once the crash hold-off has run out: seats the rider and, after a crash, puts the bike
    // back on its wheels and clears the crash. True when it cleared one.
    bool RecoverWhenDue();
    // Animation parameters from the bike (speed, right, grounded).
    void UpdateAnimationParameters(float dt);
    // The limb goals on the grips and footrests.
    void SetLimbGoals();

private:
    std::vector<Ref<Rigidbody>> bones_;
    std::vector<Ref<Collider>> colliders_;
    bool ragdollOn_ = true;
};

}  // namespace nr
