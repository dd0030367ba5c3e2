#include "highway/HighwayAutopilot.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeCameraInifiniteMode.h"
#include "bike/BikeControlInfiniteMode.h"
#include "highway/TrafficCarMovement.h"
#include "platform/math/Mathf.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"

namespace nr {

namespace {
constexpr float kDisplayPerMs = 2.7f;  // the bike's speed readout per m/s
constexpr float kRayBehind = 8.0f;     // m behind the bike where the rays start (sees cars alongside)
constexpr float kEyeHeight = 0.7f;     // m above the road: car bodies, not the road
constexpr float kLanes[] = {6.0f, 2.0f, -2.0f, -6.0f};
constexpr float kBrakeDecel = 6.0f;  // m/s² the bike is trusted to brake
// m/s the car ahead may lose before the bike is on it (it brakes for what is ahead of it).
constexpr float kCarSlowing = 2.0f;
constexpr float kHoldBack = 30.0f;  // m it keeps behind the car ahead when boxed in
// s of a car's cruise after which it is expected to change lanes (it changes at 3.5 s)
constexpr float kCutInWarning = TrafficCarMovement::kCruiseTime - 1.0f;
}  // namespace

void HighwayAutopilot::Reflect(TypeBuilder<HighwayAutopilot>& t) {
    t.Field("bike", &HighwayAutopilot::bike);
    t.Field("lookAhead", &HighwayAutopilot::lookAhead);
    t.Field("comfortAhead", &HighwayAutopilot::comfortAhead);
    t.Field("boostAhead", &HighwayAutopilot::boostAhead);
    t.Field("corridor", &HighwayAutopilot::corridor);
    t.Field("sideClearAhead", &HighwayAutopilot::sideClearAhead);
    t.Field("targetZ", &HighwayAutopilot::targetZ);
    t.Field("roomAhead", &HighwayAutopilot::roomAhead);
    t.Field("braking", &HighwayAutopilot::braking);
    t.Field("boosting", &HighwayAutopilot::boosting);
    t.Field("laneChanges", &HighwayAutopilot::laneChanges);
}

void HighwayAutopilot::Probe(float bikeX) {
    // The road runs along world −X; each line of sight starts behind the bike so a car beside it
    // is seen. What stands in the lanes is the traffic, so the lines are met against the cars'
    // bodies directly: the same boxes the physics world holds, without a cast through it.
    const float y = bike->transform()->position().y - 0.2f + kEyeHeight;
    const float from = bikeX + kRayBehind, reach = lookAhead + kRayBehind;
    free_.fill(lookAhead);
    speed_.fill(0.0f);
    for (const TrafficCarMovement* car : TrafficCarMovement::Live()) {
        const Bounds b = car->WorldBox();
        Vector3 lo = b.min(), hi = b.max();
        if (y < lo.y || y > hi.y || lo.x > from || hi.x < from - reach) continue;
        // A car that is changing lanes, or soon will (it weaves every few seconds), is taken to
        // fill the lane it is heading for too: a rider keeps out of the way of a car cutting in.
        if (car->ChangingLane || car->LaneChangeTime > kCutInWarning) {
            const size_t i = car->RandomIndex == 1 ? 1u : 0u;
            if (i < car->laneChangePoints.size()) {
                const float to = car->laneChangePoints[i] - b.center.z;
                lo.z = std::min(lo.z, lo.z + to);
                hi.z = std::max(hi.z, hi.z + to);
            }
        }
        const float d = std::max(0.0f, from - hi.x) - kRayBehind;
        for (int i = 0; i < kRays; ++i) {
            const float rz = kRayStart + kRaySpacing * static_cast<float>(i);
            const size_t k = static_cast<size_t>(i);
            if (rz >= lo.z && rz <= hi.z && d < free_[k]) {
                free_[k] = d;
                speed_[k] = car->speed;
            }
        }
    }
}

float HighwayAutopilot::RoomAt(float z) const {
    float room = lookAhead;
    for (int i = 0; i < kRays; ++i) {
        float rz = kRayStart + kRaySpacing * static_cast<float>(i);
        if (std::fabs(rz - z) <= corridor) room = std::min(room, free_[static_cast<size_t>(i)]);
    }
    return room;
}

float HighwayAutopilot::SpeedAt(float z) const {
    float room = lookAhead, v = 0.0f;
    for (int i = 0; i < kRays; ++i) {
        const size_t k = static_cast<size_t>(i);
        float rz = kRayStart + kRaySpacing * static_cast<float>(i);
        if (std::fabs(rz - z) <= corridor && free_[k] < room) {
            room = free_[k];
            v = speed_[k];
        }
    }
    return room < lookAhead ? v : 0.0f;
}

float HighwayAutopilot::ClearAcross(float fromZ, float toZ) const {
    float lo = std::min(fromZ, toZ) - 0.8f, hi = std::max(fromZ, toZ) + 0.8f;
    float room = lookAhead;
    for (int i = 0; i < kRays; ++i) {
        float rz = kRayStart + kRaySpacing * static_cast<float>(i);
        if (rz >= lo && rz <= hi) room = std::min(room, free_[static_cast<size_t>(i)]);
    }
    return room;
}

void HighwayAutopilot::Steer(BikeCameraInifiniteMode& cam, int direction) {
    if (direction == steering_) return;
    if (steering_ < 0) cam.LeftSteerButtonPressing(false);
    if (steering_ > 0) cam.RightSteerButtonPressing(false);
    steering_ = direction;
    if (direction < 0) cam.LeftSteerButtonPressing(true);
    if (direction > 0) cam.RightSteerButtonPressing(true);
    cam.BikeSteer(static_cast<float>(direction));
}

void HighwayAutopilot::Brake(BikeCameraInifiniteMode& cam, bool on) {
    if (on == braking) return;
    braking = on;
    cam.BikeAccelBack(on ? -1.0f : 0.0f);
}

void HighwayAutopilot::Boost(BikeCameraInifiniteMode& cam, bool on) {
    if (on == boosting) return;
    boosting = on;
    cam.AddBoost(on);
}

void HighwayAutopilot::Release(BikeCameraInifiniteMode& cam) {
    Steer(cam, 0);
    Brake(cam, false);
    Boost(cam, false);
}

void HighwayAutopilot::Update() {
    if (!bike) bike = GetComponent<BikeControlInfiniteMode>();
    BikeControlInfiniteMode* b = bike;
    BikeCameraInifiniteMode* cam = BikeCameraInifiniteMode::Instance;
    if (!b || !cam) return;
    // It rides with the on-screen controls, whatever the saved control choice.
    b->controlMode = InfiniteControlMode::touch;
    if (b->crash || Time::timeScale <= 0.0f) {
        Release(*cam);
        return;
    }
    // The gauge running dry lets go of the boost, and a crash of the brake.
    boosting = cam->BoostPressing;
    braking = b->accelBack != 0.0f;
    const Vector3 pos = b->transform()->position();
    const float speedMs = b->speed / kDisplayPerMs;
    Probe(pos.x);

    // Stay in a lane with room; when the room runs short, take the lane with the most room that
    // can be reached without crossing anything close, nearer lanes first. The faster the bike
    // closes in on the car ahead, the earlier it looks for another lane: before it would have to
    // brake for it.
    roomAhead = RoomAt(targetZ);
    const float closingHere = std::max(0.0f, speedMs - std::max(0.0f, SpeedAt(targetZ) - kCarSlowing));
    const float wanted = std::max(comfortAhead, 20.0f + closingHere * closingHere / (2.0f * kBrakeDecel));
    if (roomAhead < wanted) {
        float best = targetZ, bestScore = roomAhead;
        for (float lane : kLanes) {
            if (lane == targetZ) continue;
            float crossed = std::fabs(lane - pos.z) / 4.0f;
            float needed = std::max(sideClearAhead, speedMs * 0.35f * std::max(crossed, 1.0f));
            if (ClearAcross(pos.z, lane) < needed) continue;
            float score = RoomAt(lane) - 10.0f * crossed;
            if (score > bestScore + 8.0f) {
                best = lane;
                bestScore = score;
            }
        }
        if (best != targetZ) {
            targetZ = best;
            ++laneChanges;
        }
    }
    // Boxed in: no lane to move to while the one ahead closes. It drops back, so the cars beside
    // pull ahead and a way across opens behind them.
    const bool boxedIn = RoomAt(targetZ) < comfortAhead * 0.5f;

    // Steer for the target lane, letting go early enough for the slide to settle on it.
    float err = targetZ - pos.z;
    int dir = 0;
    if (std::fabs(err) > 0.2f + 0.55f * std::fabs(b->steer)) dir = err > 0.0f ? 1 : -1;
    Steer(*cam, dir);

    // Brake when the bike could no longer stop behind the car ahead (should that car slow down
    // a little more), or when boxed in and close, down to a little under that car's speed so
    // that it drops back; boost on an open road.
    const float here = std::min(RoomAt(pos.z), RoomAt(targetZ));
    const float ahead = RoomAt(pos.z) <= RoomAt(targetZ) ? SpeedAt(pos.z) : SpeedAt(targetZ);
    const float closing = std::max(0.0f, speedMs - std::max(0.0f, ahead - kCarSlowing));
    const float stopping = 7.0f + closing * closing / (2.0f * kBrakeDecel) + closing * 0.15f;
    const bool dropBack = boxedIn && here < kHoldBack && speedMs > ahead - kCarSlowing;
    Brake(*cam, speedMs > 3.0f && here < lookAhead && (here < stopping || dropBack));
    Boost(*cam, !braking && here > boostAhead && std::fabs(err) < 0.6f && cam->displayValue > 0.3f);
}

}  // namespace nr
