#pragma once
#include <memory>

#include "core/GameEvent.h"
#include "core/IGameEventListener.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

// A component that listens on one event channel while it is enabled. The base response only
// logs (when `debug` is set); derived listeners add their own.
class GameEventListenerMB : public Component, public IGameEventListener {
    NR_COMPONENT(GameEventListenerMB, Component);

public:
    std::shared_ptr<GameEvent> event;
    bool debug = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnEventRaised() override;
};

}  // namespace nr
