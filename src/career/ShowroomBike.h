#pragma once
#include <vector>

#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace nr {

// A bike on the reward showroom's turntable, shown as far as it is built: the frame always,
// then the wheels, drivetrain, springs, handle and body as the parts are earned. Each list
// holds the bike's objects that make up the part.
class ShowroomBike : public Component {
    NR_COMPONENT(ShowroomBike, Component);

public:
    std::vector<Ref<GameObject>> wheels, drivetrain, springs, handle, body;
    int partsShown = 0;

    // Shows `number` parts (0 to 5), in the order above; other values change nothing.
    void UpdateVehicle(int number);
};

class LevelClearFirstTime;

// Turns its object about the vertical axis at a steady rate (the showroom's turntable). On the
// reward showroom (a LevelClearFirstTime beside it) the turn is only carried out while one of the
// showroom's cameras is up: during the ride the angle it owes is kept and turned in one go when
// the reward opens, so the stand and the bike under it are not moved every frame unseen.
class Turntable : public Component {
    NR_COMPONENT(Turntable, Component);

public:
    float degreesPerSecond = 30.0f;
    bool unscaledTime = true;  // keeps turning while the game is stopped

    void Start() override;
    void Update() override;

private:
    bool Seen() const;

    LevelClearFirstTime* showroom_ = nullptr;
    float owed_ = 0.0f;  // degrees not yet turned, kept under a full turn
};

// Puts a camera's viewport on a rectangle of the interface, so a second camera can draw into a
// frame of a dialogue whatever the screen's shape.
class ViewportFromRect : public Component {
    NR_COMPONENT(ViewportFromRect, Component);

public:
    Ref<RectTransform> frame;

    void LateUpdate() override;
};

}  // namespace nr
