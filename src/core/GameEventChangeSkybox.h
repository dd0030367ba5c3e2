#pragma once
#include "core/GameEventListenerMB.h"
#include "platform/render/Material.h"

namespace nr {

// Switches the scene's sky when its channel is raised.
class GameEventChangeSkybox : public GameEventListenerMB {
    NR_COMPONENT(GameEventChangeSkybox, GameEventListenerMB);

public:
    MaterialPtr skyMat;

    void OnEventRaised() override;
};

}  // namespace nr
