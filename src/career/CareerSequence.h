#pragma once
#include <vector>

#include "career/SequenceStep.h"

namespace nr {

// An authored timeline (the start countdown, an intro cut-scene, a finish outro): plays its
// steps in time order each time its object is switched on, on game time.
class CareerSequence : public Component {
    NR_COMPONENT(CareerSequence, Component);

public:
    std::vector<SequenceStep> steps;  // in time order
    bool unscaledTime = false;        // run on real time (through pauses)
    float clock = 0.0f;               // s since the sequence started

    // Back to the start, playing again.
    void Restart();

    void OnEnable() override;
    void Update() override;

private:
    size_t next_ = 0;
};

}  // namespace nr
