#pragma once
#include <array>

#include "platform/object/FieldCodecRefs.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

class BikeCameraInifiniteMode;
class BikeControlInfiniteMode;

// The built-in endless-highway rider (--autopilot, tests and benchmarks). It looks down the road
// the way a rider does, along lines of sight every half metre across the four lanes (met against
// the traffic cars' bodies, which are all that stands in the lanes), keeps to a
// lane with room ahead, moves over to the lane with the most room when the car ahead gets close
// and the way across is clear, brakes when nothing is clear, and boosts on an open road. It rides
// only through the controls a player has: the steering buttons, the brake and the boost.
class HighwayAutopilot : public Component {
    NR_COMPONENT(HighwayAutopilot, Component);

public:
    static constexpr int kRays = 33;           // across the road, every 0.5 m from z = −8
    static constexpr float kRayStart = -8.0f;  // m, z of the first ray
    static constexpr float kRaySpacing = 0.5f;

    Ref<BikeControlInfiniteMode> bike;
    float lookAhead = 160.0f;      // m of road probed
    float comfortAhead = 70.0f;    // m of room ahead that needs no lane change
    float boostAhead = 130.0f;     // m of room ahead in which it boosts
    float corridor = 1.3f;         // m either side of a lane centre that must be clear
    float sideClearAhead = 12.0f;  // m ahead of the bike that must be clear on the way across
    // What it decided last (for traces and tests).
    float targetZ = 2.0f;
    float roomAhead = 0.0f;  // m free in its own lane
    bool braking = false;
    bool boosting = false;
    int laneChanges = 0;

    void Update() override;

private:
    void Probe(float bikeX);
    float RoomAt(float z) const;
    // Speed (m/s) of the nearest car within `corridor` of lane z (lookAhead metres away: none).
    float SpeedAt(float z) const;
    float ClearAcross(float fromZ, float toZ) const;
    void Steer(BikeCameraInifiniteMode& cam, int direction);
    void Brake(BikeCameraInifiniteMode& cam, bool on);
    void Boost(BikeCameraInifiniteMode& cam, bool on);
    void Release(BikeCameraInifiniteMode& cam);
    std::array<float, kRays> free_{};   // m from the bike to the first car along each line
    std::array<float, kRays> speed_{};  // m/s of that car along the road
    int steering_ = 0;
};

}  // namespace nr
