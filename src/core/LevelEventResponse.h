#pragma once
#include <functional>

#include "core/GameEventListenerMB.h"
#include "platform/object/SceneAction.h"

namespace nr {

// Responds to its channel only when the level on its own object is the level being played.
class LevelEventResponse : public GameEventListenerMB {
    NR_COMPONENT(LevelEventResponse, GameEventListenerMB);

public:
    SceneEvent toInvokeOnEventRaisedForThisLevel;

    // Answers whether the level component on an object is the level being played; installed by
    // the career level set-up, which owns levels. Without it no level is being played.
    static std::function<bool(const GameObject*)> IsLevelBeingPlayed;

    void OnEventRaised() override;
};

}  // namespace nr
