#pragma once
#include <vector>

#include "career/Level.h"

namespace nr {

class GameControllerScript;

// Chooses the career level from the save store when the scene is created, opens exactly that
// level (or starts its intro cut-scene) and puts the spawn point at its start.
class LevelController : public Component {
    NR_COMPONENT(LevelController, Component);

public:
    static LevelController* Instance;

    Ref<Transform> instPoint;  // the spawn point, moved onto the level's start
    Ref<GameControllerScript> gameController;
    Ref<Level> selectedLevel;
    std::vector<Ref<Level>> allLevels;  // index = level number in the save store

    // True when the selected level could not be opened: beyond the last level, or faulty.
    bool noLevelOpened = false;

    // Ends an intro cut-scene: opens the level and starts play without a countdown.
    void InitiateGameplay();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace nr
