#pragma once
#include "bike/Gearbox.h"
#include "platform/math/Color.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

// The printed face of the HUD's tachometer: a scale band from 0 to `rpmMax`, minor and major
// ticks, the major ticks numbered in thousands, and a red zone from `redFrom`. It is built
// once as child images and texts of its own element, placed with the same angle mapping the
// needle uses (BikeGUI::DialAngle), so a needle at some engine speed points at that speed's
// tick. Sizes are fractions of the element's half size, so the face scales with the dial.
class TachometerDial : public Component {
    NR_COMPONENT(TachometerDial, Component);

public:
    float rpmMax = Gearbox::kRevLimit;  // end of the scale: the engine's rev limit
    float redFrom = 4500.0f;            // start of the red zone
    float minorStep = 500.0f;           // rpm between ticks
    float majorStep = 1000.0f;          // rpm between numbered ticks
    float bandRadius = 0.94f;           // outer edge of the scale band
    float tickRadius = 0.86f;           // outer end of the ticks
    float numberRadius = 0.62f;         // centres of the numbers
    int numberSize = 34;                // reference units
    Color scaleColor{1.0f, 1.0f, 1.0f, 0.9f};
    Color redColor{1.0f, 0.2f, 0.16f, 1.0f};

    // Screen direction of an engine speed on this face: degrees counter-clockwise from the
    // +x axis (the needle points along it).
    static float ScreenAngle(float rpm);

    void Awake() override;

private:
    bool built_ = false;
};

}  // namespace nr
