/*
 * Decides which career level runs when the scene is created. Awake closes all levels, looks up the
 * selected number, refuses one that is missing or faulty, and then either opens the level or
 * starts its intro. After an intro, InitiateGameplay does the opening that Awake held back and
 * hands the level and the spawn point to the game controller. Awake also sets the shared Instance
 * and the hook that level events use to ask whether their level is being played.
 */
#include "career/LevelController.h"

#include "career/GameControllerScript.h"
#include "core/LevelEventResponse.h"
#include "core/PlayerPrefsManager.h"
#include "platform/object/Debug.h"
#include "platform/object/StaticReset.h"

namespace nr {

LevelController* LevelController::Instance = nullptr;

// The event hook is static as well and is cleared here too; OnDestroy clears only the instance.
NR_STATIC_RESET(LevelControllerInstance, {
    LevelController::Instance = nullptr;
    LevelEventResponse::IsLevelBeingPlayed = nullptr;
});

void LevelController::Reflect(TypeBuilder<LevelController>& t) {
    t.Field("instPoint", &LevelController::instPoint);
    t.Field("gameController", &LevelController::gameController);
    t.Field("selectedLevel", &LevelController::selectedLevel);
    t.Field("allLevels", &LevelController::allLevels);
    t.Method("InitiateGameplay", &LevelController::InitiateGameplay);
}

void LevelController::Awake() {
    Instance = this;
    // Level-scoped event responses answer only for the level being played.
    LevelEventResponse::IsLevelBeingPlayed = [](const GameObject* go) {
        // An object outside any level, or none at all, counts as not being played.
        Level* level = go ? go->GetComponentInParent<Level>() : nullptr;
        return level && level->currentLevel;
    };

    // Every level is put into its closed state first, whatever state the scene stored, so that at
    // most one is open afterwards.
    for (auto& level : allLevels) {
        if (!level) continue;
        level->currentLevel = false;
        if (level->levelElements) level->levelElements->SetActive(false);
        for (auto& o : level->toClose)
            if (o) o->SetActive(true);
    }

    int number = PlayerPrefsManager::GetSelectedLevel();
    // Numbers count from zero: with ten levels 0 to 9 can be opened, and 10, reached after the
    // last clear, brings up the completed panel. Messages below add one for the reader.
    if (number < 0 || number >= static_cast<int>(allLevels.size())) {
        noLevelOpened = true;
        if (gameController && gameController->AllLevelsCompletedPanel)
            gameController->AllLevelsCompletedPanel->SetActive(true);
        return;
    }
    Level* level = allLevels[static_cast<size_t>(number)];
    if (!level) {
        noLevelOpened = true;
        Debug::LogError("Career level " + std::to_string(number + 1) + " is missing from the level list");
        return;
    }
    // A level that cannot be ridden to its finish is a fault of the scene: say what is
    // missing and open nothing rather than start it half-built.
    auto faults = level->ConfigurationFaults();
    if (!faults.empty()) {
        noLevelOpened = true;
        for (const auto& f : faults)
            Debug::LogError("Career level " + std::to_string(number + 1) + " (\"" + level->gameObject()->name +
                            "\"): " + f);
        return;
    }

    selectedLevel = level;
    if (level->HasIntroCutScene) {
        level->StartIntroCutScene(gameController);
    } else {
        // The spawn point moves before Open fires the start event. With an intro, this move waits
        // for InitiateGameplay.
        if (instPoint && level->instantiationPoint)
            instPoint->SetPositionAndRotation(level->instantiationPoint->position(),
                                              level->instantiationPoint->rotation());
        level->Open();
    }
    if (gameController) gameController->currentLevel = level;

    if (GameObject* cine = level->IntroCinematics; cine && level->instantiationPoint) {
        cine->transform()->SetPosition(level->instantiationPoint->position());
        if (level->RotateTheCinematicsObject) {
            // The rotation quaternion's components taken as Euler degrees: close to a pure yaw
            // of −RotationAngle, which is what the authored cut-scenes were framed for.
            Quaternion q = level->instantiationPoint->rotation();
            // For a start yaw of 90 degrees q.y is about 0.707, so with a RotationAngle of 90 the
            // object is turned to about -89.3 degrees.
            cine->transform()->SetEulerAngles({q.x, q.y - level->RotationAngle, q.z});
        }
    }
}

void LevelController::OnDestroy() {
    // Another controller may have taken over Instance by now, and its pointer has to survive.
    if (Instance == this) Instance = nullptr;
}

void LevelController::InitiateGameplay() {
    Level* level = selectedLevel;
    // Awake assigns selectedLevel only after the level has passed its checks.
    if (!level) return;
    if (level->IntroCutSceneElements) level->IntroCutSceneElements->SetActive(false);
    GameControllerScript* gc = gameController;
    if (instPoint && level->instantiationPoint)
        instPoint->SetPositionAndRotation(level->instantiationPoint->position(), level->instantiationPoint->rotation());
    // The controller gets the spawn point, already moved to the start, before it is told to
    // initiate the player.
    if (gc) gc->instPoint = instPoint;
    level->Open();
    if (gc) {
        gc->currentLevel = level;
        gc->SwitchStates(GameState::isGamePlay);
        gc->InitiatePlayerAfterCutScene();
    }
}

}  // namespace nr
