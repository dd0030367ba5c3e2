#pragma once
#include "core/GameEvent.h"

namespace nr {

// An event channel that carries an integer for its listeners (set before raising).
class GameEventVInt : public GameEvent {
public:
    int toAssign = 0;

    void ReadData(const nlohmann::json& data, LoadContext& ctx) override;
};

}  // namespace nr
