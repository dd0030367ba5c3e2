/*
 * Carries one checkpoint from waiting to passed. Start fills in references left unset, and Update
 * keeps the colliders matched to the arrow's target. The trigger then moves the respawn point,
 * advances the target and has the controller show the banner and bloom.
 */
#include "career/enterCheckpoint.h"

#include "career/Checkpoints.h"
#include "career/GameControllerScript.h"
#include "career/carReset.h"
#include "career/lookAtDest.h"
#include "platform/object/World.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenComponent.h"

namespace nr {

void enterCheckpoint::Reflect(TypeBuilder<enterCheckpoint>& t) {
    t.Field("arrowScript", &enterCheckpoint::arrowScript);
    t.Field("checkpoints", &enterCheckpoint::checkpoints);
    t.Field("CPSoundEffect", &enterCheckpoint::CPSoundEffect);
}

void enterCheckpoint::Start() {
    if (!arrowScript) arrowScript = FindObjectOfType<lookAtDest>();
    if (!checkpoints) checkpoints = GetComponentInParent<Checkpoints>();
}

void enterCheckpoint::Update() {
    // passed_ keeps the colliders off for the time this object still exists after being passed.
    bool live = !passed_ && arrowScript && arrowScript->Target.get() == transform();
    for (Collider* c : GetComponents<Collider>())
        if (static_cast<bool>(c->enabled) != live) c->enabled = live;
}

void enterCheckpoint::OnTriggerEnter(Collider* other) {
    if (passed_ || !other || !other->CompareTag("Player")) return;
    // Set before the rest so that further bike colliders entering the trigger do not advance the
    // target again.
    passed_ = true;
    Object::Destroy(gameObject(), 1.1f);

    // The respawn point needs an object of its own: this one is destroyed after 1.1 s, and its
    // transform would go with it.
    GameObject* point = World::Current()->CreateObject(gameObject()->name + " respawn");
    point->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    if (carReset* reset = carReset::Instance) reset->closestTransform = point->transform();

    if (CPSoundEffect) CPSoundEffect->SetActive(true);
    if (checkpoints) checkpoints->changeTarget();

    GameControllerScript* gc = GameControllerScript::Instance;
    if (!gc) return;
    if (GameObject* banner = gc->CheckPointImage) {
        banner->SetActive(true);
        // Restarted rather than resumed, since the previous checkpoint's banner left the tween
        // paused.
        if (auto* tw = banner->GetComponent<TweenComponent>()) tw->Restart();
        // The banner belongs to the controller, which outlives this checkpoint.
        Ref<GameObject> b = banner;
        gc->Invoke(
            "CheckpointBannerOff",
            [b] {
                // The banner may have been destroyed during the one-second wait, so the reference
                // is checked again.
                if (!b) return;
                if (auto* tw = b->GetComponent<TweenComponent>()) tw->Pause();
                b->SetActive(false);
            },
            1.0f);
    }
    gc->BloomEffectForCamera();
}

}  // namespace nr
