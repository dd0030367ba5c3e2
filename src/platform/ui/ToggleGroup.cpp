/*
 * Enforces exclusivity without keeping a member list: each call searches the world for toggles
 * whose group is this one, so nothing has to register or unregister.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/object/World.h"
#include "platform/ui/Toggle.h"

namespace nr {

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    t.Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> out;
    World* w = gameObject()->world();
    if (!w) return out;
    for (Toggle* t : w->FindObjectsOfType<Toggle>(true))
        if (t->group.get() == this) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
    // Inactive toggles are passed over here, though NotifyToggleOn switches them off as well.
    for (Toggle* t : Members())
        if (t->isOn && t->isActiveAndEnabled()) return t;
    return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    for (Toggle* t : Members())
        if (t != on && t->isOn) {
            bool keep = allowSwitchOff;
            // Lifted for the call because Toggle::Set would otherwise refuse to turn off the
            // toggle that ActiveToggle finds first, leaving two on.
            allowSwitchOff = true;
            t->SetIsOn(false);
            allowSwitchOff = keep;
        }
}

void ToggleGroup::SetAllTogglesOff() {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : Members()) t->SetIsOn(false);
    allowSwitchOff = keep;
}

}  // namespace nr
