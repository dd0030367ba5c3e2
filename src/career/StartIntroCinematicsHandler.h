#pragma once
#include "platform/object/FieldCodecRefs.h"

namespace nr {

class GameControllerScript;

// The start countdown: its scenery, its overlay and the authored sequence that plays when
// switched on; the sequence's end puts the controller into play.
class StartIntroCinematicsHandler : public Component {
    NR_COMPONENT(StartIntroCinematicsHandler, Component);

public:
    static StartIntroCinematicsHandler* Instance;

    Ref<GameObject> CinematicSceneElements;
    Ref<GameObject> CountdownCanvas;
    Ref<GameObject> GameplayCanvas;
    Ref<GameObject> StartIntroSequence;
    Ref<GameControllerScript> gameControllerScript;

    // Switches the countdown's pieces on or off together.
    void SetCountdown(bool on);
    void FinishStartCinematicScene();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace nr
