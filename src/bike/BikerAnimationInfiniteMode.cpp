/*
 * Detects crashes of the endless-mode bike, throws the rider off and later puts rider and bike
 * back on the road. Each Update counts down the rest timer, probes for obstacles, recovers once
 * the rest is due and then checks whether the run has failed. A crash sets the timer and a
 * recovery clears the CrashCounted latch, so repeated hits within one crash cost a single life.
 * The highway side is reached only through the shared `calls` hooks, and the camera through its
 * static Instance.
 */
#include "bike/BikerAnimationInfiniteMode.h"

#include "bike/BikeCameraInifiniteMode.h"
#include "bike/BikeControlInfiniteMode.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace nr {

BikerAnimationInfiniteMode* BikerAnimationInfiniteMode::Instance = nullptr;
InfiniteModeCalls BikerAnimationInfiniteMode::calls;

// Both statics outlive a scene object, so they are cleared here together; otherwise a stale rider
// pointer or old hooks could carry over.
NR_STATIC_RESET(BikerAnimationInfiniteModeShared, {
    BikerAnimationInfiniteMode::Instance = nullptr;
    BikerAnimationInfiniteMode::calls = {};
});

void BikerAnimationInfiniteMode::Reflect(TypeBuilder<BikerAnimationInfiniteMode>& t) {
    t.Field("eventPointLeft", &BikerAnimationInfiniteMode::eventPointLeft);
    t.Field("eventPointRight", &BikerAnimationInfiniteMode::eventPointRight);
    t.Field("OriginalCameraDistance", &BikerAnimationInfiniteMode::OriginalCameraDistance);
    t.Field("sphereRadius", &BikerAnimationInfiniteMode::sphereRadius);
    t.Field("maxDistance", &BikerAnimationInfiniteMode::maxDistance);
    t.Field("CrashCount", &BikerAnimationInfiniteMode::CrashCount);
    t.Field("CrashCounted", &BikerAnimationInfiniteMode::CrashCounted);
    // BackOnTheRoad schedules this method by the same text name, so the two strings must agree.
    t.Method("ChangeCameraSmooth", &BikerAnimationInfiniteMode::ChangeCameraSmooth);
}

namespace {
// Hooks may be left uninstalled; an empty one is skipped, since invoking an empty function object
// would fail.
template <class Fn, class... A>
void Call(const Fn& fn, A&&... a) {
    if (fn) fn(std::forward<A>(a)...);
}

}  // namespace

// Probe points already assigned are kept; only the unset ones are looked up by name under the
// bike.
void BikerAnimationInfiniteMode::Awake() {
    BikeAnimation::Awake();
    if (myBike) {
        if (!eventPointLeft) eventPointLeft = FindNamed(myBike.get(), "EventPointLeft");
        if (!eventPointRight) eventPointRight = FindNamed(myBike.get(), "EventPointRight");
    }
    Instance = this;
}

// The check keeps a rider destroyed late from clearing the pointer of a newer one that has already
// taken over Instance.
void BikerAnimationInfiniteMode::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Remembers the camera distance before any crash so that BackOnTheRoad can restore it. Without a
// camera the field keeps its present value.
void BikerAnimationInfiniteMode::Start() {
    if (BikeCameraInifiniteMode* cam = BikeCameraInifiniteMode::Instance) OriginalCameraDistance = cam->distance;
}

void BikerAnimationInfiniteMode::ChangeCameraSmooth() {
    if (BikeCameraInifiniteMode* cam = BikeCameraInifiniteMode::Instance) cam->smooth = 2.0f;
}

Vector3 BikerAnimationInfiniteMode::ProbeDirection(const GameObject* point) const {
    const Transform* t = point->transform();
    if (BikeScript && BikeScript->grounded) return t->forward();
    // In the air the probes look forward and a little down.
    return t->TransformDirection(Vector3(0.0f, -0.25f, 1.0f)).Normalized();
}

// The forward sphere counts only tagged traffic and roadside colliders. The two side rays reach
// just 0.2 m but accept any collider outside the track-generation trigger layer. All of them need
// a speed strictly above 25, so a touch at exactly 25 is no crash.
void BikerAnimationInfiniteMode::DetectCrash() {
    if (!BikeScript) return;
    float bikeSpeed = BikeScript->speed;
    Transform* ownRoot = transform()->root();
    // Hits on objects under the rider's own root are ignored, or the probes could report the bike
    // itself.
    auto isCrash = [&](const RaycastHit& hit) {
        Transform* ht = hit.transform();
        return ht && ht->root() != ownRoot;
    };
    RaycastHit hit;
    if (eventPoint) {
        Vector3 o = eventPoint->transform()->position();
        if (Physics::SphereCast(o, sphereRadius, ProbeDirection(eventPoint.get()), hit, maxDistance) &&
            bikeSpeed > 25.0f && hit.collider &&
            (hit.collider->CompareTag("TrafficCar") || hit.collider->CompareTag("TrackSideColliders")) && isCrash(hit))
            Crash();
    }
    int generatorLayer = ProjectSettings::Get().LayerFromName("TrackGenerationTriggers");
    for (const Ref<GameObject>* p : {&eventPointRight, &eventPointLeft}) {
        if (!*p) continue;
        Vector3 o = (*p)->transform()->position();
        if (Physics::Raycast(o, ProbeDirection(p->get()), hit, 0.2f) && bikeSpeed > 25.0f && hit.collider &&
            hit.collider->gameObject()->layer != generatorLayer && isCrash(hit))
            Crash();
    }
}

// May run several times for one accident, as up to three probes can hit in a frame and later
// frames probe again. The steps guard themselves: the sound and unparenting need a rider who still
// has a parent, and the life count needs CrashCounted to be clear. BikeScript must be set;
// DetectCrash has checked it.
void BikerAnimationInfiniteMode::Crash() {
    if (player && player->transform()->parent()) {
        if (crashSound) crashSound->Play();
        player->transform()->SetParent(nullptr, true);
    }
    // Read before the ragdoll is switched, so the bones are launched only by the hit that starts
    // the fall.
    bool thrown = !ragdollOn();
    DisableRagdoll(true);
    if (animator) animator->enabled = false;
    if (thrown) LaunchBones();
    BikeScript->crash = true;
    if (!CrashCounted) {
        CrashCounted = true;
        CrashCount += 1;
    }
    Call(calls.EnableCrashScreenAnimation);
    Call(calls.SetCrashLifeNumber, CrashCount);
    // Every further hit starts the rest time afresh.
    timer = RestTime;
}

// Undoes the crash state once the rider is seated again. Both callers check BikeScript first,
// because it is used here without a test.
void BikerAnimationInfiniteMode::BackOnTheRoad() {
    Call(calls.DisableCrashScreenAnimation);
    BikeCameraInifiniteMode* cam = BikeCameraInifiniteMode::Instance;
    if (cam) cam->distance = OriginalCameraDistance;
    BikeScript->steer = 0.0f;
    BikeScript->steerAmount = 0.0f;
    BikeScript->accelBack = 0.0f;
    // Only the infinite-mode controller has a respawn position and a boost flag; another
    // controller type skips this.
    if (auto* endless = dynamic_cast<BikeControlInfiniteMode*>(BikeScript.get())) {
        endless->ResetBikePosition();
        endless->AccelBoost = false;
    }
    if (cam) cam->AddBoost(false);
    CrashCounted = false;
    Invoke("ChangeCameraSmooth", 0.5f);
}

// Zeroing the timer makes the recovery due at once, and the same path as in Update does the rest.
void BikerAnimationInfiniteMode::RecoverNow() {
    if (!BikeScript) return;
    timer = 0.0f;
    if (RecoverWhenDue()) BackOnTheRoad();
}

void BikerAnimationInfiniteMode::Update() {
    float dt = Time::deltaTime;
    timer = Mathf::MoveTowards(timer, 0.0f, dt);
    if (!BikeScript) {
        if (ragdollOn()) DisableRagdoll(false);
        return;
    }
    DetectCrash();
    if (RecoverWhenDue()) BackOnTheRoad();
    // Lives are 0, 1 and 2 while the run goes on; the third crash makes CrashCount 3 and fails it.
    // The failed flag, read back through its hook, keeps this from repeating each frame.
    if (CrashCount > 2 && !(calls.GetLevelHasFailed && calls.GetLevelHasFailed())) {
        Call(calls.LevelFailed);
        Call(calls.SetLevelHasFailed, true);
    }
    if (animator && animator->enabled) UpdateAnimationParameters(dt);
}

}  // namespace nr
