#pragma once
#include <vector>

#include "platform/object/TypeRegistry.h"

namespace nr {

class MainMenuScript;
class SmoothOrbitCam;

// The 3D scene behind the menu panels: the selected bike with its rider stands on the showcase
// stand while the title, mode and level panels show, and the camera drifts slowly round it;
// the garage and the rider picker bring their own models and cameras.
class MenuBackdrop : public Component {
    NR_COMPONENT(MenuBackdrop, Component);

public:
    Ref<MainMenuScript> menu;
    std::vector<Ref<GameObject>> showcaseBikes;   // one per bike number, the selected one shown
    std::vector<Ref<GameObject>> showcaseRiders;  // one per rider number, seated on it
    Ref<GameObject> showcaseRoot;
    Ref<SmoothOrbitCam> orbitCam;
    Ref<Transform> showcaseTarget;  // what the camera circles outside the garage
    float driftSpeed = 0.12f;       // degrees per frame of automatic orbit

    void Update() override;

private:
    int shownBike_ = -2;
    int shownRider_ = -2;
    bool wasOutside_ = false;
};

}  // namespace nr
