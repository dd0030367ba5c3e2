#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

class Toggle;

// Makes toggles that name it mutually exclusive: at most one is on (exactly one unless
// allowSwitchOff).
class ToggleGroup : public Component {
    NR_COMPONENT(ToggleGroup, Component);

public:
    bool allowSwitchOff = false;

    // The toggle of the group that is on, or null.
    Toggle* ActiveToggle() const;
    // Turns the group's other toggles off (the toggle calls this when it turns on).
    void NotifyToggleOn(Toggle* on);
    // Turns every toggle of the group off (only with allowSwitchOff).
    void SetAllTogglesOff();

private:
    std::vector<Toggle*> Members() const;
};

}  // namespace nr
