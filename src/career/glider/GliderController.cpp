#include "career/glider/GliderController.h"

#include "career/CameraSetPlayer.h"
#include "career/GameControllerScript.h"
#include "career/PlayerCharacterContol.h"
#include "career/carReset.h"
#include "career/glider/ThrustEngine.h"
#include "core/PlayerPrefsManager.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenComponent.h"

namespace nr {

void GliderController::Reflect(TypeBuilder<GliderController>& t) {
    t.Field("onGliderChange", &GliderController::onGliderChange);
    t.Field("horizontalThrust", &GliderController::horizontalThrust);
    t.Field("lateralThrust", &GliderController::lateralThrust);
    t.Field("verticalThrust", &GliderController::verticalThrust);
    t.Field("body", &GliderController::body);
    t.Field("gliderBody", &GliderController::gliderBody);
    t.Field("bikeBody", &GliderController::bikeBody);
    t.Field("sideWaysTilt", &GliderController::sideWaysTilt);
    t.Field("lateralTilt", &GliderController::lateralTilt);
    t.Field("damping", &GliderController::damping);
    t.Field("verticalDamping", &GliderController::verticalDamping);
    t.Field("started", &GliderController::started);
    t.Field("followTarget", &GliderController::followTarget);
    t.Field("controlMode", &GliderController::controlMode);
    t.Field("ShapShiftEffect", &GliderController::ShapShiftEffect);
    t.Method("InitiateGlider", &GliderController::InitiateGlider);
    t.Method("CloseBikeBody", &GliderController::CloseBikeBody);
    t.Method("InitiateAfterShapShiftingEffect", &GliderController::InitiateAfterShapShiftingEffect);
}

void GliderController::Prepare() {
    prepared_ = true;
    for (ThrustEngine* e : {horizontalThrust.get(), lateralThrust.get(), verticalThrust.get()})
        if (e) e->maxPower = 0.0f;
    if (Transform* b = body) b->gameObject()->SetActive(false);
    started = false;
    if (FollowTarget* f = followTarget) f->enabled = true;
    riders_ = GetComponentInParent<PlayerCharacterContol>();
}

void GliderController::Start() {
    if (!prepared_) Prepare();
}

void GliderController::InitiateGlider() {
    if (started) return;
    if (!prepared_) Prepare();
    started = true;
    if (Transform* b = body) b->gameObject()->SetActive(true);

    // Let go of the bike: free in the world, with the bike's speed and heading.
    Transform* follow = followTarget ? followTarget->target.get() : nullptr;
    if (FollowTarget* f = followTarget) f->enabled = false;
    if (follow) transform()->SetPosition(follow->position());
    transform()->SetParent(nullptr, true);
    float heading = follow ? Mathf::Repeat(follow->localEulerAngles().y, 360.0f) : 0.0f;
    transform()->Rotate(Vector3::up(), heading, Space::World);
    for (Collider* c : GetComponents<Collider>()) c->enabled = true;
    if (auto* rb = GetComponent<Rigidbody>()) {
        rb->isKinematic = false;
        rb->SetPosition(transform()->position());
        rb->SetRotation(transform()->rotation());
        Vector3 carried;
        if (GameObject* bike = bikeBody)
            if (auto* bikeRb = bike->GetComponent<Rigidbody>()) carried = bikeRb->velocity();
        rb->SetVelocity(carried);
        rb->SetAngularVelocity(Vector3::zero());
    }

    Invoke("CloseBikeBody", 2.0f);
    if (GameObject* g = gliderBody) {
        g->SetActive(true);
        if (auto* unfold = g->GetComponent<TweenComponent>()) unfold->Restart();
    }
    if (GameObject* fx = ShapShiftEffect) fx->SetActive(true);
    GameControllerScript* gc = GameControllerScript::Instance;
    if (gc) {
        gc->BloomEffectForCamera();
        for (GameObject* hud : {gc->SpeedoMeter.get(), gc->ScoringPanel.get(), gc->ShiftButton.get()})
            if (hud) hud->SetActive(false);
    }
    // A fall from here on puts the glider back in the air where it set off.
    if (carReset* reset = carReset::Instance) {
        GameObject* point = World::Current()->CreateObject("Glider launch respawn");
        point->transform()->SetPositionAndRotation(transform()->position() + Vector3::up() * 2.0f,
                                                   transform()->rotation());
        reset->car = transform();
        reset->closestTransform = point->transform();
    }
    onGliderChange.Invoke();
    Invoke("InitiateAfterShapShiftingEffect", 2.0f);

    if (PlayerCharacterContol* riders = riders_) {
        int rider = PlayerPrefsManager::GetSelectedCharacter();
        for (size_t i = 0; i < riders->GliderCharacters.size(); ++i)
            if (GameObject* m = riders->GliderCharacters[i]) {
                bool shown = static_cast<int>(i) == rider;
                // The hanging rider is a still model: no ragdoll body may fall out of the harness.
                if (shown) {
                    for (Rigidbody* rb : m->GetComponentsInChildren<Rigidbody>(true)) {
                        rb->isKinematic = true;
                        rb->enabled = false;
                    }
                    for (Collider* c : m->GetComponentsInChildren<Collider>(true)) c->enabled = false;
                }
                m->SetActive(shown);
            }
        // The rider has left the bike for the glider.
        GameObject* seat = gc ? gc->PlayerCharacter.get() : nullptr;
        if (!seat)
            if (auto* views = riders->GetComponent<CameraSetPlayer>()) seat = views->PlayerBiker;
        if (seat) seat->SetActive(false);
    }
}

void GliderController::CloseBikeBody() {
    GameObject* bike = bikeBody;
    if (!bike) return;
    if (auto* rb = bike->GetComponent<Rigidbody>()) rb->isKinematic = true;
    bike->SetActive(false);
}

void GliderController::InitiateAfterShapShiftingEffect() {
    if (GameObject* fx = ShapShiftEffect) fx->SetActive(false);
}

void GliderController::Update() {
    if (!started) return;
    if (controlMode == GliderControlMode::tilt) horizontalInput = Mathf::Clamp(Input::acceleration.x, -1.0f, 1.0f);
    Transform* b = body;
    if (!b) return;
    const float step = damping * Time::deltaTime;
    Vector3 e = b->localEulerAngles();
    Quaternion roll = Quaternion::Euler(e.x, e.y, -sideWaysTilt * horizontalInput);
    b->SetLocalRotation(Quaternion::RotateTowards(b->localRotation(), roll, step));
    e = b->localEulerAngles();
    Quaternion pitch = Quaternion::Euler(lateralTilt * verticalInput, e.y, e.z);
    b->SetLocalRotation(Quaternion::RotateTowards(b->localRotation(), pitch, step));
}

void GliderController::FixedUpdate() {
    ThrustEngine* h = horizontalThrust;
    ThrustEngine* l = lateralThrust;
    ThrustEngine* v = verticalThrust;
    if (h) h->maxPower = horizontalInput * -3.0f;
    float target;
    if (verticalInput < -0.1f) {
        if (l) l->maxPower = -1.0f;
        target = 8.0f;
    } else if (verticalInput > 0.1f) {
        if (l) l->maxPower = verticalInput * 10.0f;
        target = 6.0f;
    } else {
        if (l) l->maxPower = 1.0f;
        if (v) v->maxPower = 8.0f;
        return;
    }
    if (v) v->maxPower = Mathf::MoveTowards(v->maxPower, target, verticalDamping * Time::fixedDeltaTime);
}

}  // namespace nr
