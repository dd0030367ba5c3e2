#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// A prop held in place until the bike first hits it; then it falls or swings freely.
class StuntsJointTrigger : public Component {
    NR_COMPONENT(StuntsJointTrigger, Component);

public:
    bool ConstraintsRemoved = false;

    void OnCollisionEnter(const Collision& c) override;
};

}  // namespace nr
