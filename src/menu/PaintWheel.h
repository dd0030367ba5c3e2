#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

class MainMenuScript;

// The paint wheel: each press turns the pin an eighth of a turn to the next of the eight paint
// colours, stores it and repaints the bike shown.
class PaintWheel : public Component {
    NR_COMPONENT(PaintWheel, Component);

public:
    Ref<Transform> WheelPin;
    std::vector<float> PinAngles;  // pin angle (degrees) per colour index
    Ref<MainMenuScript> menuScript;
    Color BikeColor;
    int CurrentColorIndex = 0;

    void RotateWheelPin();
    void Start() override;
};

}  // namespace nr
