#pragma once

#include "platform/object/TypeRegistry.h"

namespace nr {

// A streak of light that sweeps across a button every few seconds; only unlocked mode buttons
// shine. Moves its own rectangle horizontally across its parent's width.
class ShinyEffect : public Component {
    NR_COMPONENT(ShinyEffect, Component);

public:
    float sweepSeconds = 0.7f;  // time to cross the button
    float pauseSeconds = 2.3f;  // rest between sweeps
    float travel = 900.0f;      // reference units from the left start to the right end

    void Update() override;
    void OnEnable() override;

private:
    float clock_ = 0.0f;
};

}  // namespace nr
