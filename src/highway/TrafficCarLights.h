#pragma once
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"
#include "platform/math/Vector3.h"

namespace nr {

class HighwayThemeSky;

// The lamps a traffic car switches itself: the brake lights while it slows (and for a moment
// after), the headlights while the scenery is at night. It reads the car's own movement, so it
// works whatever moves the car.
class TrafficCarLights : public Component {
    NR_COMPONENT(TrafficCarLights, Component);

public:
    Ref<GameObject> BrakeLights;
    Ref<GameObject> Headlights;
    Ref<HighwayThemeSky> Sky;  // found in the scene when empty; without one, `night` decides
    bool night = false;
    float brakeDeceleration = 1.5f;  // m/s² of slowing that lights the brake lights
    float brakeHold = 1.2f;          // s they stay lit after the car stops slowing
    float teleportDistance = 20.0f;  // m in one step: the car was moved, not driven
    float brakeTimer = 0.0f;         // s the brake lights have left to stay lit
    float forwardSpeed = 0.0f;       // m/s along the car's forward axis, last step

    // Headlights are on when the scenery shown is the night one.
    bool IsNight() const;
    bool IsBraking() const { return brakeTimer > 0.0f; }

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    Vector3 last_;
    bool measured_ = false;  // a speed was measured since the last move
    bool started_ = false;
};

}  // namespace nr
