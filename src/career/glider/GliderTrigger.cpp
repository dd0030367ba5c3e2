#include "career/glider/GliderTrigger.h"

#include "career/BikeGliderPair.h"
#include "career/GameControllerScript.h"
#include "career/glider/GliderController.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace nr {

void GliderTrigger::Reflect(TypeBuilder<GliderTrigger>& t) { t.Field("fired", &GliderTrigger::fired); }

void GliderTrigger::OnTriggerEnter(Collider* other) {
    if (fired || !other || !other->CompareTag("Player")) return;
    GameControllerScript* gc = GameControllerScript::Instance;
    if (!gc || !gc->playerRef || gc->currentState != GameState::isGamePlay) return;
    auto* pair = gc->playerRef->GetComponent<BikeGliderPair>();
    GameObject* glider = pair ? pair->glider.get() : nullptr;
    auto* controller = glider ? glider->GetComponent<GliderController>() : nullptr;
    if (!controller) return;
    fired = true;
    controller->InitiateGlider();
}

}  // namespace nr
