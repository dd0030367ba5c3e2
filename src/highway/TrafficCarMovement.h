#pragma once
#include <vector>

#include "highway/TrafficRayCastClass.h"
#include "platform/math/Vector3.h"
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"

namespace nr {

class BikeControlInfiniteMode;
class BoxCollider;
class Camera;
struct RaycastHit;

// One traffic car of the endless highway. It drives straight along its own forward axis at
// `speed`, and weaves between its own lane and a neighbouring one: 3.5 s of cruising, then a
// lane change with the indicator of that side blinking, then 3.5 s again towards the other lane.
// Ray probes on the turning side refuse or stop a lane change when another car is beside it,
// and anything its front or rear probes find drops it to half its original speed for good.
// Once the player's camera has not seen it for a second (and the rider is not down) it removes
// itself. Lanes lie across world Z at 6, 2, −2 and −6.
class TrafficCarMovement : public Component {
    NR_COMPONENT(TrafficCarMovement, Component);

public:
    static constexpr float kCruiseTime = 3.5f;       // s between lane changes
    static constexpr float kLaneChangeStep = 0.01f;  // progress per fixed step
    static constexpr float kIndicatorOff = 1.8f;     // progress at which the lamps go dark
    static constexpr float kLaneBlend = 0.025f;      // of the remaining distance per fixed step
    static constexpr float kUnseenGrace = 1.0f;      // s out of view before removal

    float speed = 0.0f;             // m/s, forward
    float CarOriginalSpeed = 0.0f;  // m/s; every slow-down sets speed to half of it
    float LaneChangeTime = 0.0f;    // s since the last lane change ended
    bool ChangingLane = false;
    float LaneChangeVariable = 0.0f;                  // progress of the running change
    float LaneTimer = 4.0f;                           // progress at which a change ends
    std::vector<float> laneChangePoints{0.0f, 0.0f};  // the two lane z values, m
    int RandomIndex = 0;                              // index of the current target in laneChangePoints
    bool TurningLeft = false;
    bool RandomNumberChanged = false;
    bool CanMoveSideways = false;
    bool IsIndicatorOn = false;
    bool SideChanged = false;
    float raycastDistance = 5.0f;       // m, diagonal and rear probes
    float SidesraycastDistance = 5.0f;  // m, straight side probe
    Ref<GameObject> RightRaycastPoint;
    Ref<GameObject> LeftRaycastPoint;
    TrafficRayCastClass RightTrafficRayCastClass;
    TrafficRayCastClass LeftTrafficRayCastClass;
    Ref<GameObject> RightIndicator;
    Ref<GameObject> LeftIndicator;
    Ref<Camera> PlayerCamera;
    Ref<BikeControlInfiniteMode> bikeControlInfinity;

    // The lane-change step: refuse, advance or end the running change.
    void ChangeCarLane();
    // The three probes of the turning side and the rear probe.
    void CheckForTrafficCarsOnSides();
    // Removes the car unless the player's camera sees it now.
    void DestroyTheCars();
    // Whether `car` counts as seen by `camera`: always in the chase camera's view 3, otherwise
    // when its pivot is inside the camera's view volume.
    static bool IsVisible(const Camera* camera, const GameObject* car);

    void OnEnable() override;
    void FixedUpdate() override;

private:
    void Create();
    void FindPlayer();
    // Casts one probe; the car's own colliders are seen through. True on a hit of something else.
    bool Probe(const Vector3& origin, const Vector3& direction, float length, RaycastHit& hit) const;
    static bool IsCar(const RaycastHit& hit);
    void SetLamps(bool left, bool right);
    bool created_ = false;
    Ref<BoxCollider> ownBox_;  // the body the probes look through
};

}  // namespace nr
