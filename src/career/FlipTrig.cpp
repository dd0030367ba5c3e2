/*
 * Turns the bike through a scripted flip when a collider tagged Player enters. OnTriggerEnter
 * switches BikeControl off, flags the camera and starts a tween that sets the body's rotation from
 * the pose at the trigger; its completion runs MakeRigidBodyKinematic, which hands control back.
 * RotNow is set for the whole of that span, so further contacts, such as those of the bike's other
 * colliders, are ignored.
 */
#include "career/FlipTrig.h"

#include "bike/BikeCamera.h"
#include "bike/BikeControl.h"
#include "career/GameControllerScript.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace nr {

void FlipTrig::Reflect(TypeBuilder<FlipTrig>& t) {
    t.Field("speedOfFlips", &FlipTrig::speedOfFlips);
    t.Field("flipsCounts", &FlipTrig::flipsCounts);
    t.Field("isV3", &FlipTrig::isV3);
    t.Field("flipDim", &FlipTrig::flipDim);
    t.Field("RotNow", &FlipTrig::RotNow);
    t.Method("MakeRigidBodyKinematic", &FlipTrig::MakeRigidBodyKinematic);
    t.Method("FindPlayer", &FlipTrig::FindPlayer);
}

void FlipTrig::Start() {
    if (!gameController) gameController = GameControllerScript::Instance;
    if (!bikeCamera && gameController && gameController->cameraObj) bikeCamera = gameController->cameraObj;
    // GameControllerScript creates the player in its own Start, which may run after this one,
    // hence the delay; OnTriggerEnter looks again if the bike is still missing.
    Invoke("FindPlayer", 0.2f);
}

void FlipTrig::FindPlayer() {
    GameControllerScript* gc = gameController;
    if (!gc || !gc->playerRef) return;
    if (!bikeControl) bikeControl = gc->playerRef->GetComponentInChildren<BikeControl>(true);
    if (!bikeBody && bikeControl) bikeBody = bikeControl->GetComponent<Rigidbody>();
}

void FlipTrig::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Player") || RotNow) return;
    if (!bikeControl) FindPlayer();
    if (!bikeControl) bikeControl = other->GetComponentInParent<BikeControl>();
    if (!bikeBody && bikeControl) bikeBody = bikeControl->GetComponent<Rigidbody>();
    Rigidbody* body = bikeBody;
    // RotNow is still false here, so a contact without a body does not block a later one.
    if (!body) return;
    RotNow = true;
    if (BikeControl* bike = bikeControl) bike->enabled = false;
    if (BikeCamera* cam = bikeCamera) cam->isInFlip = true;

    // The whole angle is turned, past 360 degrees, relative to the rotation at the trigger.
    Vector3 turn = isV3 ? flipDim : Vector3{static_cast<float>(flipsCounts) * 360.0f, 0, 0};
    Quaternion start = body->rotation();
    constraintsBefore_ = body->constraints;
    Ref<Rigidbody> b = body;
    auto progress = std::make_shared<float>(0.0f);
    // The tween runs a plain 0 to 1 fraction: with flipsCounts 2, a quarter of the way is 180
    // degrees. Blending between the start and end rotations would show nothing, since whole turns
    // end where they began.
    rotationTween = Tweens::To<float>([progress] { return *progress; },
                                      [b, start, turn, progress](const float& f) {
                                          *progress = f;
                                          // The bike may be destroyed during the flip.
                                          if (!b) return;
                                          b->SetAngularVelocity(Vector3::zero());
                                          b->MoveRotation(start * Quaternion::Euler(turn * f));
                                      },
                                      1.0f, speedOfFlips)
                        ->SetEase(Ease::Linear)
                        ->SetTarget(this)
                        ->OnComplete([this] { MakeRigidBodyKinematic(); });
}

// Despite its name it leaves the body's kinematic flag alone.
void FlipTrig::MakeRigidBodyKinematic() {
    if (BikeControl* bike = bikeControl) bike->enabled = true;
    if (BikeCamera* cam = bikeCamera) cam->isInFlip = false;
    if (Rigidbody* body = bikeBody) {
        // The body gets back the freedom it had before the flip: a bike frozen in pitch would
        // ride every later ramp and loop as a plank.
        body->constraints = constraintsBefore_;
        body->SetAngularVelocity(Vector3::zero());
    }
    RotNow = false;
    rotationTween.reset();
}

void FlipTrig::OnDestroy() {
    // The completion callback holds a raw this, so the tween must not outlive the trigger.
    if (rotationTween) rotationTween->Kill();
}

}  // namespace nr
