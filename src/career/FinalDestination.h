#pragma once
#include <vector>

#include "core/GameEvent.h"
#include "platform/object/FieldCodecRefs.h"

namespace nr {

class GameControllerScript;

// The finish trigger of a level: starts the outro sequence, whose end clears the level.
class FinalDestination : public Component {
    NR_COMPONENT(FinalDestination, Component);

public:
    std::shared_ptr<GameEvent> DestinationReachedEvent;  // may be empty
    Ref<GameControllerScript> gameManagerScript;
    Ref<GameObject> FinishOutroCinematicsObject;
    std::vector<Ref<GameObject>> FinishGliderCharacters;  // index = rider number
    std::vector<Ref<GameObject>> SwingingCharacter;
    std::vector<Ref<GameObject>> FinishCelebrationCharacters;

    void EndTheFinishCinematics();
    void EnableGliderCharacters();
    void EnableSwingingCharacters();
    void EnableCelebrationsCharacters();

    void Start() override;
    void OnTriggerEnter(Collider* other) override;

private:
    // Turns the outro's cameras to the finish gate once their flight is over.
    void SettleOutroCameras();
    bool reached_ = false;
};

}  // namespace nr
