/*
 * Keeps a rider seated and animated on a bike, and turns them into a ragdoll for a while when the
 * bike crashes. Awake finds the bike and records the seated pose that later calls restore, so it
 * has to run before Update. Update then works from three shared things: the bike's crash flag, the
 * hold-off timer and whether the rider still has a parent. A crash detaches and launches the
 * rider; once the timer is back at zero the rider is seated and the flag cleared. Limb goals are
 * set separately, from OnAnimatorIK.
 */
#include "bike/BikeAnimation.h"

#include "bike/BikeControl.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace nr {

// The bike's script and rigidbody and the seated pose are not registered, because Awake fills them
// from the objects it finds.
void BikeAnimation::Reflect(TypeBuilder<BikeAnimation>& t) {
    t.Field("animator", &BikeAnimation::animator);
    t.Field("ikActive", &BikeAnimation::ikActive);
    t.Field("RestTime", &BikeAnimation::RestTime);
    t.Field("IKPoints", &BikeAnimation::IKPoints);
    t.Field("myBike", &BikeAnimation::myBike);
    t.Field("player", &BikeAnimation::player);
    t.Field("eventPoint", &BikeAnimation::eventPoint);
    t.Field("crashSound", &BikeAnimation::crashSound);
    t.Field("timer", &BikeAnimation::timer);
    t.Field("steer", &BikeAnimation::steer);
    t.Field("speed", &BikeAnimation::speed);
    t.Field("groundedTime", &BikeAnimation::groundedTime);
    t.Field("grounded", &BikeAnimation::grounded);
    t.Method("DisableRagdoll", &BikeAnimation::DisableRagdoll);
}

GameObject* BikeAnimation::FindNamed(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name == name) return root;
    // A child's whole subtree is searched before its next sibling, so among duplicate names the
    // earlier branch wins even if a later match lies nearer the root.
    for (Transform* c : root->transform()->children())
        if (GameObject* f = FindNamed(c->gameObject(), name)) return f;
    return nullptr;
}

void BikeAnimation::FindBikeParts() {
    // Set before the bike is looked up, so a rider without a bike still has a player for the
    // ragdoll code.
    if (!player) player = gameObject();
    if (!myBike) {
        if (auto* bike = GetComponentInParent<BikeControl>()) myBike = bike->gameObject();
    }
    GameObject* bike = myBike.get();
    if (!bike) return;
    // A rider placed on any bike finds the bike's points by their names.
    auto find = [&](Ref<GameObject>& slot, const char* n) {
        // A slot that is already set is kept. A limb point whose name is not found stays null, and
        // SetLimbGoals skips it.
        if (!slot) slot = FindNamed(bike, n);
    };
    find(IKPoints.rightHand, "IKRightHand");
    find(IKPoints.leftHand, "IKLeftHand");
    find(IKPoints.rightFoot, "IKRightFoot");
    find(IKPoints.leftFoot, "IKLeftFoot");
    find(eventPoint, "EventPoint");
    if (!crashSound)
        if (GameObject* s = FindNamed(bike, "RiderCrash")) crashSound = s->GetComponent<AudioSource>();
}

void BikeAnimation::Awake() {
    FindBikeParts();
    if (myBike) {
        BikeScript = myBike->GetComponent<BikeControl>();
        bikeRigidbody = myBike->GetComponent<Rigidbody>();
    }
    if (player) animator = player->GetComponent<Animator>();
    myPosition = transform()->localPosition();
    myRotation = transform()->localRotation();
    // The player's own pose wins, since that is the object SeatRider moves and it may not be this
    // one.
    if (player) {
        myPosition = player->transform()->localPosition();
        myRotation = player->transform()->localRotation();
    }
    // The ragdoll starts on; Update switches it off once the timer is at zero, or at once when
    // there is no bike.
    DisableRagdoll(true);
}

void BikeAnimation::OnEnable() { OnAnimatorIK(0); }

void BikeAnimation::DisableRagdoll(bool active) {
    if (!player) return;
    if (bones_.empty() && colliders_.empty()) {
        // The rider's bones never change: find them once.
        for (Rigidbody* rb : player->GetComponentsInChildren<Rigidbody>(true)) bones_.push_back(rb);
        for (Collider* c : player->GetComponentsInChildren<Collider>(true)) colliders_.push_back(c);
    }
    for (const Ref<Rigidbody>& rb : bones_) {
        if (!rb) continue;
        rb->isKinematic = !active;
        // A riding bone follows its transform and touches nothing, so it stays out of the
        // simulation altogether until the ragdoll needs it.
        if (static_cast<bool>(rb->enabled) != active) rb->enabled = active;
    }
    for (const Ref<Collider>& c : colliders_)
        if (c && static_cast<bool>(c->enabled) != active) c->enabled = active;
    // Update and SeatRider test this flag, so the loops above run on a change and not every frame.
    ragdollOn_ = active;
}

void BikeAnimation::ThrowRider() {
    if (crashSound) crashSound->Play();
    player->transform()->SetParent(nullptr, true);
    // The bones have to be simulated before LaunchBones gives them a velocity, and the animator
    // has to be off so that it stops posing bones that physics now moves.
    DisableRagdoll(true);
    if (animator) animator->enabled = false;
    LaunchBones();
    // With RestTime 5 this holds RecoverWhenDue back for 5 s; a RestTime of 0 would seat the rider
    // again in the same Update.
    timer = RestTime;
}

// Velocity is taken per bone, so the bike's spin throws bones at different speeds. With no spin, a
// bike doing 20 m/s forward gives a bone 20 m/s forward and 2.5 m/s up.
void BikeAnimation::LaunchBones() {
    if (!bikeRigidbody) return;
    // The bones leave with the bike's motion at their places, not from a standstill, and a
    // little upwards, so the rider is thrown rather than dropped.
    Physics::SyncTransforms();
    for (const Ref<Rigidbody>& rb : bones_)
        if (rb)
            rb->SetVelocity(bikeRigidbody->GetPointVelocity(rb->transform()->position()) + Vector3::up() * kThrowUp);
}

void BikeAnimation::SeatRider() {
    if (animator && !animator->enabled) animator->enabled = true;
    if (ragdollOn_) DisableRagdoll(false);
    if (!player || !BikeScript) return;
    // The stored pose is local, so the parent has to be right before position and rotation are
    // compared with it.
    GameObject* body = BikeScript->bikeSetting.MainBody.get();
    Transform* t = player->transform();
    if (body && t->parent() != body->transform()) t->SetParent(body->transform(), false);
    // Unchanged poses are not written again: a write moves every bone below.
    if (t->localPosition() != myPosition) t->SetLocalPosition(myPosition);
    if (!(t->localRotation() == myRotation)) t->SetLocalRotation(myRotation);
}

void BikeAnimation::Update() {
    float dt = Time::deltaTime;
    // Counted down before the crash test, so a new throw gets its full RestTime.
    timer = Mathf::MoveTowards(timer, 0.0f, dt);
    if (!BikeScript) {
        // A rider with no bike to ride (a showroom figure) keeps still in the seated pose.
        if (ragdollOn_) DisableRagdoll(false);
        return;
    }
    // The crash flag of the career bike is set by its crash sensor: the rider comes off.
    if (BikeScript->crash && timer == 0.0f && player && player->transform()->parent()) ThrowRider();
    // When the timer runs out the crash flag is still set, but the thrown rider has no parent, so
    // the test above does not throw them twice and control reaches the recovery here.
    RecoverWhenDue();
    if (animator && animator->enabled) UpdateAnimationParameters(dt);
}

bool BikeAnimation::RecoverWhenDue() {
    if (timer != 0.0f) return false;
    // Seating comes before the rotation below: when this object is the player, its yaw is then
    // taken on the bike again and not from where the ragdoll lay.
    SeatRider();
    if (!BikeScript->crash) return false;
    if (bikeRigidbody) {
        bikeRigidbody->AddForce(Vector3::up() * 10000.0f);
        bikeRigidbody->MoveRotation(Quaternion::Euler(0.0f, transform()->eulerAngles().y, 0.0f));
    }
    // Left set, the flag would throw the newly seated rider in the next Update.
    BikeScript->crash = false;
    return true;
}

void BikeAnimation::UpdateAnimationParameters(float dt) {
    const BikeControl& bike = *BikeScript;
    // `grounded` still holds last frame's value here, including its grace time, so the lean
    // survives a short hop. Otherwise it fades by 10 units per second.
    if (bike.speed > 50.0f && grounded) steer = bike.steer;
    else steer = Mathf::MoveTowards(steer, 0.0f, dt * 10.0f);
    if (bike.grounded) {
        grounded = true;
        groundedTime = 2.0f;
    } else {
        // 2.0 falling at 10 per second gives 0.2 s of grace: after 0.1 s in the air 1.0 is left
        // and the rider still counts as grounded.
        groundedTime = Mathf::MoveTowards(groundedTime, 0.0f, dt * 10.0f);
        if (groundedTime == 0.0f) grounded = false;
    }
    // Reversing shows as a negative speed: 12 in gear 0 with Backward set becomes -12.
    // SetLimbGoals reads the sign too.
    speed = bike.currentGear <= 0 && bike.Backward ? -bike.speed : bike.speed;
    animator->SetFloat("speed", speed);
    animator->SetFloat("right", steer);
    animator->SetBool("grounded", grounded);
}

void BikeAnimation::OnAnimatorIK(int) {
    if (!animator || !animator->enabled) return;
    SetLimbGoals();
}

void BikeAnimation::SetLimbGoals() {
    Animator& a = *animator;
    if (!ikActive) {
        a.SetIKPositionWeight(AvatarIKGoal::RightHand, 0.0f);
        a.SetIKRotationWeight(AvatarIKGoal::RightHand, 0.0f);
        return;
    }
    for (AvatarIKGoal g :
         {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
        a.SetIKPositionWeight(g, 1.0f);
        a.SetIKRotationWeight(g, 1.0f);
    }
    auto follow = [&](AvatarIKGoal g, const Ref<GameObject>& point) {
        if (!point) return;
        a.SetIKPosition(g, point->transform()->position());
        a.SetIKRotation(g, point->transform()->rotation());
    };
    follow(AvatarIKGoal::LeftHand, IKPoints.leftHand);
    // At -12 only the left hand gets a new goal. At 20 the right hand and right foot follow as
    // well, and above 30 the left foot joins them.
    if (speed > -1.0f) {
        follow(AvatarIKGoal::RightHand, IKPoints.rightHand);
        follow(AvatarIKGoal::RightFoot, IKPoints.rightFoot);
        if (BikeScript && BikeScript->speed > 30.0f) follow(AvatarIKGoal::LeftFoot, IKPoints.leftFoot);
    }
}

}  // namespace nr
