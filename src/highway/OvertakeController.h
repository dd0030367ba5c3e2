#pragma once
#include "bike/SteerAwayAssist.h"
#include "platform/object/FieldCodecRefs.h"

namespace nr {

class BikeControlInfiniteMode;
class Collider;

// Rides with the endless bike on a trigger volume around it. A traffic car passing through the
// volume flashes the mode controller's overtake banner for 1.5 s (its tweens pop it again for
// every car, and its "Count" text shows "x2", "x3" ... for the cars passed while it stays up);
// touching one of the invisible
// road-edge volumes takes the steering at full lock away from that edge for as long as it is
// touched, and gives it back 0.1 s after the contact ends.
class OvertakeController : public SteerAwayAssist {
    NR_COMPONENT(OvertakeController, SteerAwayAssist);

public:
    static constexpr float kBannerTime = 1.5f;   // s the banner shows per car
    static constexpr float kReleaseTime = 0.1f;  // s after the edge contact ends

    Ref<BikeControlInfiniteMode> bikeControl;
    bool Right = false;  // the right road edge is touched
    bool Left = false;   // the left road edge is touched
    bool Exited = true;  // no edge contact waits for its release
    int overtakes = 0;   // cars that have passed through the volume this ride
    int streak = 0;      // cars passed since the banner last went

    // Hides the overtake banner.
    void DisableObject();
    // Ends the road-edge assist and centres the steering.
    void MinimizeSteer();

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    bool enabledOnce_ = false;
};

}  // namespace nr
