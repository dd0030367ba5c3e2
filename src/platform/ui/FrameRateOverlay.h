#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

class Text;
class World;

// The developer's frame-rate readout, toggled with F3 in every scene: a small pill at the top
// centre of the window, above every canvas, kept across scene changes. It shows frames per
// second of real time averaged over half a second. Player HUDs show a readout only where the
// scene places one.
class FrameRateOverlay : public Component {
    NR_COMPONENT(FrameRateOverlay, Component);

public:
    float updateInterval = 0.5f;  // s of real time

    // Shows the readout, or removes it when it is showing.
    static void Toggle(World& world);
    static bool IsShowing(World& world);

    void Update() override;

private:
    Text* text_ = nullptr;
    float elapsed_ = 0.0f;
    int frames_ = 0;
};

}  // namespace nr
