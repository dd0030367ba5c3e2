#include "career/carReset.h"

#include "bike/BikeAnimation.h"
#include "bike/BikeControl.h"
#include "career/GameControllerScript.h"
#include "platform/input/Input.h"
#include "platform/object/StaticReset.h"
#include "platform/object/World.h"
#include "platform/object/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace nr {

carReset* carReset::Instance = nullptr;

NR_STATIC_RESET(carResetInstance, { carReset::Instance = nullptr; });

void carReset::Reflect(TypeBuilder<carReset>& t) {
    t.Field("closestTransform", &carReset::closestTransform);
    t.Field("car", &carReset::car);
    t.Field("CarResetEvent", &carReset::CarResetEvent);
    t.Field("gameControllerScript", &carReset::gameControllerScript);
    t.Method("ResetCar", &carReset::ResetCar);
    t.Method("TakePlayer", &carReset::TakePlayer);
}

void carReset::Awake() { Instance = this; }

void carReset::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void carReset::Start() {
    if (!gameControllerScript) gameControllerScript = GameControllerScript::Instance;
    if (GameControllerScript* gc = gameControllerScript; gc && gc->instPoint) closestTransform = gc->instPoint;
    Invoke("TakePlayer", 0.5f);
}

void carReset::TakePlayer() {
    GameControllerScript* gc = gameControllerScript;
    if (!gc || !gc->playerRef) return;
    if (auto* bike = gc->playerRef->GetComponentInChildren<BikeControl>(true)) car = bike->transform();
}

bool carReset::IsPlayerCollider(const Collider* collider) const {
    if (!collider) return false;
    // The bike body is taken half a second after start; before that the player's bike is the
    // one under the controller's player object.
    const Transform* bike = car;
    if (!bike) {
        const GameControllerScript* gc =
            gameControllerScript ? gameControllerScript.get() : GameControllerScript::Instance;
        if (gc && gc->playerRef)
            if (auto* b = gc->playerRef->GetComponentInChildren<BikeControl>(true)) bike = b->transform();
    }
    if (!bike) return false;
    for (const Transform* t = collider->transform(); t; t = t->parent()) {
        if (t == bike) return true;
        // A rider thrown off in a crash is no longer under the bike, but still rides it.
        if (auto* rider = t->gameObject()->GetComponent<BikeAnimation>();
            rider && rider->BikeScript && rider->BikeScript->transform() == bike)
            return true;
    }
    return false;
}

void carReset::Update() {
    if (Input::GetKeyDown(KeyCode::F)) ResetCar();
}

void carReset::ResetCar() {
    // Every collider of the bike and rider that falls into a volume calls here, up to a dozen in
    // one step for one fall; the first puts the bike back and the rest are the same fall.
    if (Time::frameCount == lastResetFrame_) return;
    lastResetFrame_ = Time::frameCount;
    CarResetEvent.Invoke();
    Transform* bike = car;
    Transform* point = closestTransform;
    if (!bike || !point) return;
    // Only the heading of the respawn point is kept: on a slope the bike still comes back level.
    float yaw = Mathf::Repeat(point->eulerAngles().y, 360.0f);
    Quaternion upright = Quaternion::Euler(0, yaw, 0);
    if (auto* body = bike->GetComponent<Rigidbody>()) {
        // At rest means no spin either: a tumbling bike put back with its spin would fall over.
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
        body->SetPosition(point->position());
        body->SetRotation(upright);
    }
    bike->SetPositionAndRotation(point->position(), upright);
}

}  // namespace nr
