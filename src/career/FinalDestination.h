#pragma once
#include <vector>

#include "core/GameEvent.h"
#include "platform/object/FieldCodecRefs.h"

namespace nr {

class BikeControl;
class GameControllerScript;

// The finish trigger of a level: starts the outro sequence, whose end clears the level. Past the
// line the rider's hands are off the bike (the controller gives it to the rider only in play), and
// the finish brakes it to a stop on the run-out, so it never rolls off the deck's end and is
// respawned under the outro or the level-clear dialogue.
class FinalDestination : public Component {
    NR_COMPONENT(FinalDestination, Component);

public:
    std::shared_ptr<GameEvent> DestinationReachedEvent;  // may be empty
    Ref<GameControllerScript> gameManagerScript;
    Ref<GameObject> FinishOutroCinematicsObject;
    std::vector<Ref<GameObject>> FinishGliderCharacters;  // index = rider number
    std::vector<Ref<GameObject>> SwingingCharacter;
    std::vector<Ref<GameObject>> FinishCelebrationCharacters;
    // Metres of deck past the line (the level builder sets it; 0: not known). A bike over the
    // line too fast to stop on it at the run-out braking is braked harder.
    float runOut = 0;

    void EndTheFinishCinematics();
    void EnableGliderCharacters();
    void EnableSwingingCharacters();
    void EnableCelebrationsCharacters();

    // Braking past the line, on top of the bike's rolling brake: from 110 km/h the bike stands
    // some 70 m past the line. Faster, it is braked harder (up to kRunOutHardest) to stand
    // kRunOutMargin short of the deck's end.
    static constexpr float kRunOutBraking = 5.0f;   // m/s²
    static constexpr float kRunOutHardest = 15.0f;  // m/s²
    static constexpr float kRunOutMargin = 20.0f;   // m

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;

private:
    // Turns the outro's cameras to the finish gate once their flight is over.
    void SettleOutroCameras();
    bool reached_ = false;
    Ref<BikeControl> stopping_;  // the player's bike, braked to a stop after the line
    Vector3 lineAt_;             // where it crossed the line
};

}  // namespace nr
