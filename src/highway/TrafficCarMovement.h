#pragma once
#include <vector>

#include "highway/TrafficRayCastClass.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"
#include "platform/render/ActiveList.h"
#include "platform/render/Bounds.h"

namespace nr {

class BikeControlInfiniteMode;
class BoxCollider;
class Camera;

// One traffic car of the endless highway. It drives along its own forward axis and weaves
// between its own lane and a neighbouring one: 3.5 s of cruising, then a lane change with the
// indicator of that side blinking, then 3.5 s again towards the other lane. It keeps its distance
// to whatever is ahead of it in its way (another car, or the rider), matching its speed, and
// speeds back up to its own speed when the way clears; it moves into the other lane only while
// there is room there (nothing beside it, room to keep its distance to the car ahead there, and
// room for what comes up behind there to keep its own) and stops the change when the room
// closes. Nothing behind it slows it. Once the player's camera has not seen it for a second (and
// the rider is not down) it removes itself. Lanes lie across world Z at 6, 2, −2 and −6.
class TrafficCarMovement : public Component {
    NR_COMPONENT(TrafficCarMovement, Component);

public:
    static constexpr float kCruiseTime = 3.5f;       // s between lane changes
    static constexpr float kLaneChangeStep = 0.01f;  // progress per fixed step
    static constexpr float kIndicatorOff = 1.8f;     // progress at which the lamps go dark
    static constexpr float kLaneBlend = 0.025f;      // of the remaining distance per fixed step
    static constexpr float kUnseenGrace = 1.0f;      // s out of view before removal

    float speed = 0.0f;             // m/s, forward
    float CarOriginalSpeed = 0.0f;  // m/s, its own speed on an open road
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
    float raycastDistance = 5.0f;  // m of room it wants at the least ahead and behind in the next lane
    // How it follows what is ahead: it keeps followGap plus followTime seconds of its speed to it,
    // picks up at up to recoverRate and brakes at comfortBrake, harder when it must (up to
    // hardBrake; never so little that it would close in to within half a metre in a step).
    float followGap = 4.0f;     // m kept to the one ahead when standing
    float followTime = 1.0f;    // s of its own speed kept to the one ahead
    float recoverRate = 3.0f;   // m/s², most it speeds up at (back to CarOriginalSpeed)
    float comfortBrake = 3.0f;  // m/s² it brakes at when following
    float hardBrake = 9.0f;     // m/s² most it brakes at
    float lookAhead = 80.0f;    // m of road ahead it watches
    float gapAhead = 80.0f;     // m to what is ahead in its way now (lookAhead when nothing is)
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
    // Looks at the road round the car: the room in the lane it is turning to (CanMoveSideways and
    // the probe record of that side) and the distance to what is ahead, which sets its speed.
    void CheckForTrafficCarsOnSides();
    // Removes the car unless the player's camera sees it now.
    void DestroyTheCars();
    // Whether `car` counts as seen by `camera`: always in the chase camera's view 3, otherwise
    // when its pivot is inside the camera's view volume.
    static bool IsVisible(const Camera* camera, const GameObject* car);
    // The enabled traffic cars of the current world, without searching the object tree.
    static std::vector<TrafficCarMovement*> Live();
    // The car's body box (its collider) in world space, axis-aligned.
    Bounds WorldBox() const;

    TrafficCarMovement() = default;
    ~TrafficCarMovement() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void Create();
    void FindPlayer();
    // How a car drives behind another (its following fields).
    struct Drive {
        float cruise = 0.0f, gap = 4.0f, headway = 1.0f, accel = 3.0f, brake = 3.0f;
    };
    Drive Driving() const;
    // Acceleration of a car driving `d` at speed v behind something `gap` metres ahead going at
    // `leaderSpeed` (led), or on an open road: full pick-up far behind or on an open road, easing
    // off to match the speed of the one ahead at the kept distance, braking when closer.
    static float FollowAccel(const Drive& d, float v, bool led, float gap, float leaderSpeed);
    // What is on the road this fixed step, as it stood when the step began: every car and the
    // rider, as boxes with their speeds. Made once a fixed step for all cars.
    struct RoadUser {
        const void* id = nullptr;      // the car or the bike (compared, never followed)
        Vector3 center, half;          // world box
        Vector3 velocity;              // m/s, world
        float zLo = 0.0f, zHi = 0.0f;  // across the road: its body and the lane it is moving into
        Drive drive;
        bool rider = false;
    };
    static const std::vector<RoadUser>& Road(const TrafficCarMovement* asking);
    static void ForgetRoad();
    void SetLamps(bool left, bool right);
    static ActiveList<TrafficCarMovement>& Active();
    bool created_ = false;
    int activeSlot_ = -1;
    Ref<BoxCollider> ownBox_;  // the car's body
};

}  // namespace nr
