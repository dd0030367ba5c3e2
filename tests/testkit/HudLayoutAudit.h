#pragma once
#include <string>
#include <vector>

#include "platform/object/GameObject.h"

namespace nr {
class World;
}

namespace nr::test {

// Checks what a player can touch on screen now: every active, interactable control that a
// pointer at its centre would reach (a modal panel's backdrop hides what is under it) must lie
// inside the window's safe area, be at least `minTargetMm` across on a phone of
// `diagonalInches` with this window's pixels, and not overlap another reachable control.
// Returns one line per fault, naming the controls by path and the window size.
struct HudLayoutAudit {
    float minTargetMm = 9.0f;
    float diagonalInches = 6.5f;

    std::vector<std::string> Check(World& world) const;
    // Check() for the scene as it stands and then for each hidden panel that holds controls
    // (an inactive object under a shown parent), shown one at a time for `step` frames.
    template <class StepFn>
    std::vector<std::string> CheckWithPanels(World& world, StepFn step) const;

    // The hidden panels CheckWithPanels opens.
    static std::vector<GameObject*> HiddenPanels(World& world);
};

template <class StepFn>
std::vector<std::string> HudLayoutAudit::CheckWithPanels(World& world, StepFn step) const {
    std::vector<std::string> out = Check(world);
    for (GameObject* panel : HiddenPanels(world)) {
        panel->SetActive(true);
        step();
        for (std::string& s : Check(world)) out.push_back("with " + panel->name + " shown: " + s);
        panel->SetActive(false);
        step();
    }
    return out;
}

}  // namespace nr::test
