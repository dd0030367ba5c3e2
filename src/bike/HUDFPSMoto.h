#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

class Text;

// A frame-rate readout on a HUD text: the average over each `updateInterval`, yellow below 30
// frames per second, green otherwise.
class HUDFPSMoto : public Component {
    NR_COMPONENT(HUDFPSMoto, Component);

public:
    float updateInterval = 0.5f;  // s
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;

    // "60.00 FPS" for 60.
    static std::string Format(float fps);

    void Start() override;
    void Update() override;

private:
    Text* text_ = nullptr;
};

}  // namespace nr
