#pragma once
#include "core/GameEvent.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"

namespace nr {

// An event channel that carries a scene object for its listeners (set before raising).
class GameEventVObject : public GameEvent {
public:
    Ref<GameObject> toAssign;
};

}  // namespace nr
