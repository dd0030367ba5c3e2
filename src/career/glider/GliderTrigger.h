#pragma once
#include "platform/object/FieldCodecRefs.h"

namespace nr {

// On a launch lip: the player's bike riding into it turns into the glider.
class GliderTrigger : public Component {
    NR_COMPONENT(GliderTrigger, Component);

public:
    bool fired = false;

    void OnTriggerEnter(Collider* other) override;
};

}  // namespace nr
