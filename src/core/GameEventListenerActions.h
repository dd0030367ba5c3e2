#pragma once
#include "core/GameEventListenerMB.h"
#include "platform/object/Routine.h"
#include "platform/object/SceneAction.h"

namespace nr {

// Responds to its channel with a list of scene actions, at once or after `delayTime` seconds of
// game time.
class GameEventListenerActions : public GameEventListenerMB {
    NR_COMPONENT(GameEventListenerActions, GameEventListenerMB);

public:
    SceneEvent toInvokeOnRaise;
    bool delay = false;
    float delayTime = 0.0f;  // s, scaled time

    void OnEventRaised() override;
    // Waits `delayTime` seconds of game time, then runs the actions.
    Routine DelayedAction();
};

}  // namespace nr
