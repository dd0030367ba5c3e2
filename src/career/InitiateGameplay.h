#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// The end of an intro cut-scene's authored sequence calls StartTheGamePlay.
class InitiateGameplay : public Component {
    NR_COMPONENT(InitiateGameplay, Component);

public:
    void StartTheGamePlay();
};

}  // namespace nr
