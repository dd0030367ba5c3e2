#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nr {

class BikeControl;

// The career bike's screen HUD: speed readout coloured by speed, gear indicator, tachometer
// needle and the shift bar showing the nitro burn reserve.
class BikeGUI : public Component {
    NR_COMPONENT(BikeGUI, Component);

public:
    // The gear indicator's text and colour.
    struct GearReadout {
        std::string text;
        Color color;
    };

    bool IsInfiniteMode = false;  // belongs to an endless-highway bike: no career bike is searched for
    Ref<Image> tachometerNeedle;
    Ref<Image> barShiftGUI;
    Ref<Text> speedText;
    Ref<Text> GearText;
    Ref<GameObject> needle;
    int gearst = 0;
    float thisAngle = -150.0f;
    Ref<BikeControl> bikeScript;

    // Speed readout: truncated towards zero, in decimal.
    static std::string SpeedString(float speed);
    // White below 50, blue below 100, yellow below 150, red from 150.
    static Color SpeedColor(float speed);
    // Green gear number in a forward gear while moving; red "R" moving in gear 0; white "N" at rest.
    static GearReadout Gear(int gear, float speed);
    // Needle angle (degrees) for an engine speed: rpm ÷ 20 − 175, clamped to −180..90.
    static float NeedleAngle(float rpm);
    // The same mapping without the clamp, for printing a dial's face past the needle's stop.
    static float DialAngle(float rpm);

    void Start() override;
    void Update() override;
};

}  // namespace nr
