#pragma once
#include "platform/object/Routine.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

// An indicator lamp of a traffic car: while its object is switched on, the lamp blinks, lit for
// `enableTime` and dark for `disableTime` (scaled time). The lamp's look is the renderers and
// images on its object and below it.
class CarIndicator : public Component {
    NR_COMPONENT(CarIndicator, Component);

public:
    float enableTime = 0.2f;   // s lit
    float disableTime = 0.2f;  // s dark

    // Whether the lamp shows now.
    bool lit() const { return lit_; }

    void OnEnable() override;

private:
    void Show(bool on);
    Routine Blink();
    bool lit_ = false;
};

}  // namespace nr
