#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/object/FieldCodecRefs.h"

namespace nr {

class BikeControl;
class lookAtDest;

// The built-in career rider (--autopilot). It reads what a player sees: the guide arrow's
// target (the next checkpoint, then the finish) and the road ahead, followed by ray casts; it
// rides only through the bike's own controls (throttle, brake, steering, nitro) and, when it
// is stuck, the reset key a player has too.
class CareerAutopilot : public Component {
    NR_COMPONENT(CareerAutopilot, Component);

public:
    Ref<BikeControl> bike;
    float cruiseSpeed = 105.0f;      // display units where the road runs straight
    float steerGain = 1.0f / 18.0f;  // full lock at 18 degrees off the aim point
    // What it decided last (for traces and tests).
    Vector3 aimPoint;
    float speedLimit = 0.0f;  // display units the road ahead allows
    float stuckFor = 0.0f;    // s below walking pace while in play

    void Update() override;

private:
    void Release(BikeControl& b);
    // The middle of the road across `right` at `probe`, by rays cast along `down`.
    bool RoadCentre(const Vector3& probe, const Vector3& right, const Vector3& down, float halfWidth,
                    Vector3& centre) const;
    // Aims at the open half of the deck past a press ahead.
    Vector3 PastPresses(const Vector3& pos, const Vector3& flatFwd, const Vector3& aim);
    struct Obstacle {
        Vector3 position;
        Ref<Transform> moving;  // a press: where it is now
        float clearance;        // m from the middle of the road to ride past it
    };
    Ref<lookAtDest> arrow_;
    std::vector<Obstacle> obstacles_;
    bool obstaclesFound_ = false;
};

}  // namespace nr
