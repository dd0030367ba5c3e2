/*
 * Forwards a start call, registered under a string name, to the level controller.
 */
#include "career/InitiateGameplay.h"

#include "career/LevelController.h"

namespace nr {

void InitiateGameplay::Reflect(TypeBuilder<InitiateGameplay>& t) {
    t.Method("StartTheGamePlay", &InitiateGameplay::StartTheGamePlay);
}

void InitiateGameplay::StartTheGamePlay() {
    // With no controller instance, the call does nothing.
    if (LevelController::Instance) LevelController::Instance->InitiateGameplay();
}

}  // namespace nr
