#pragma once
#include <string>
#include <vector>

#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"

namespace nr {

class GameControllerScript;

// One career level, on the level's root object. The scene holds every level at once, closed;
// the level controller opens the one being played.
class Level : public Component {
    NR_COMPONENT(Level, Component);

public:
    Ref<Transform> instantiationPoint;  // start pose of the bike
    Ref<GameObject> levelElements;      // root of the level's track objects
    Ref<GameObject> IntroCutSceneElements;
    std::vector<Ref<GameObject>> toClose;  // on while closed, off once open
    std::vector<Ref<GameObject>> toOpen;   // switched on when the level opens
    SceneEvent toDoOnStartLevel;
    SceneEvent OnLevelCompleteEvent;
    bool currentLevel = false;  // this is the level being played
    bool HasIntroCutScene = false;
    Ref<GameObject> IntroCinematics;
    bool RotateTheCinematicsObject = false;
    float RotationAngle = 0.0f;  // degrees of yaw

    // The level's own star thresholds in seconds; all three above zero replace the scene's
    // while this level is played (levels of very different length need their own).
    float Star3Time = 0.0f;
    float Star2Time = 0.0f;
    float Star1Time = 0.0f;
    bool HasOwnStarTimes() const { return Star3Time > 0 && Star2Time > 0 && Star1Time > 0; }

    void Open();
    void StartIntroCutScene(GameControllerScript* gameControllerScript);
    void Completed();

    // What is missing for this level to be ridden (start point, elements, a complete
    // checkpoint chain, a finish), one phrase per fault; empty when the level is sound.
    std::vector<std::string> ConfigurationFaults() const;
};

}  // namespace nr
