/*
 * Takes the level from the start countdown into play. SetCountdown switches the countdown's pieces
 * together, and FinishStartCinematicScene, also bound by name, clears the countdown, shows the
 * gameplay canvas and then changes the controller's state. Other code can reach the current
 * handler through Instance, set in Awake.
 */
#include "career/StartIntroCinematicsHandler.h"

#include "career/GameControllerScript.h"
#include "platform/object/StaticReset.h"

namespace nr {

StartIntroCinematicsHandler* StartIntroCinematicsHandler::Instance = nullptr;

NR_STATIC_RESET(StartIntroCinematicsHandlerInstance, { StartIntroCinematicsHandler::Instance = nullptr; });

void StartIntroCinematicsHandler::Reflect(TypeBuilder<StartIntroCinematicsHandler>& t) {
    t.Field("CinematicSceneElements", &StartIntroCinematicsHandler::CinematicSceneElements);
    t.Field("CountdownCanvas", &StartIntroCinematicsHandler::CountdownCanvas);
    t.Field("GameplayCanvas", &StartIntroCinematicsHandler::GameplayCanvas);
    t.Field("StartIntroSequence", &StartIntroCinematicsHandler::StartIntroSequence);
    t.Field("gameControllerScript", &StartIntroCinematicsHandler::gameControllerScript);
    t.Method("FinishStartCinematicScene", &StartIntroCinematicsHandler::FinishStartCinematicScene);
}

void StartIntroCinematicsHandler::Awake() { Instance = this; }

void StartIntroCinematicsHandler::OnDestroy() {
    // If another handler has already taken Instance in its own Awake, destroying this one must not
    // clear it.
    if (Instance == this) Instance = nullptr;
}

void StartIntroCinematicsHandler::SetCountdown(bool on) {
    if (CountdownCanvas) CountdownCanvas->SetActive(on);
    if (CinematicSceneElements) CinematicSceneElements->SetActive(on);
    if (StartIntroSequence) StartIntroSequence->SetActive(on);
}

// StartIntroSequence is left as it is here; SetCountdown(false) is what switches it off.
void StartIntroCinematicsHandler::FinishStartCinematicScene() {
    if (CinematicSceneElements) CinematicSceneElements->SetActive(false);
    if (CountdownCanvas) CountdownCanvas->SetActive(false);
    if (GameplayCanvas) GameplayCanvas->SetActive(true);
    // The assigned controller wins over the global one; with neither, the canvases still change
    // but the game state does not.
    GameControllerScript* gc = gameControllerScript ? gameControllerScript.get() : GameControllerScript::Instance;
    if (gc) gc->SwitchStates(GameState::isGamePlay);
}

}  // namespace nr
