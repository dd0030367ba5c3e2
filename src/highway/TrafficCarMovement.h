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
class Collider;
struct RaycastHit;

// One traffic car of the endless highway. It drives straight along its own forward axis at
// `speed`, and weaves between its own lane and a neighbouring one: 3.5 s of cruising, then a
// lane change with the indicator of that side blinking, then 3.5 s again towards the other lane.
// Ray probes on the turning side refuse or stop a lane change when another car is beside it, and anything its front or
// rear probes find drops it to half its original speed; once they have found nothing for `recoverAfter` seconds it
// speeds back up to its own speed. Once the player's camera has not seen it for a second (and the rider is not down) it
// removes itself. Lanes lie across world Z at 6, 2, −2 and −6.
class TrafficCarMovement : public Component {
    NR_COMPONENT(TrafficCarMovement, Component);

public:
    static constexpr float kCruiseTime = 3.5f;       // s between lane changes
    static constexpr float kLaneChangeStep = 0.01f;  // progress per fixed step
    static constexpr float kIndicatorOff = 1.8f;     // progress at which the lamps go dark
    static constexpr float kLaneBlend = 0.025f;      // of the remaining distance per fixed step
    static constexpr float kUnseenGrace = 1.0f;      // s out of view before removal
    // Metres around the car's own box that its probes start beyond: the physics broadphase keeps
    // a box about this much larger than the body (contact threshold and tree margin), and a ray
    // that starts inside it has the body itself tested, for nothing.
    static constexpr float kOwnBodyShell = 0.1f;
    // Metres the probes' surroundings are gathered beyond their reach: the physics world's
    // bounds of a car that has already moved in this fixed step are still where it was.
    static constexpr float kGatherMargin = 1.0f;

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
    int probeEvery = 1;                 // fixed steps between two looks of the probes (1: every step)
    float recoverAfter = 1.0f;          // s of clear front and rear probes before it speeds up again
    float recoverRate = 3.0f;           // m/s² back up to CarOriginalSpeed
    float sinceBlocked = 0.0f;          // s since a front or the rear probe last found something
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
    // The car's own body as its probes look through it, in the car's frame.
    struct BodyFrame {
        bool valid = false;
        Matrix4x4 toLocal;
        Vector3 lo, hi;
    };
    BodyFrame OwnBody() const;
    // Where a probe starts once it has left the car's own body (the probes start beside it and
    // the diagonal and rear ones cross it); false when nothing of it is left.
    static bool BeyondBody(const BodyFrame& body, const Vector3& origin, const Vector3& direction, float length,
                           Vector3& from, float& left);
    // Casts one probe through the physics world; the car's own colliders are seen through. True
    // on a hit of something else.
    bool Probe(const BodyFrame& body, const Vector3& origin, const Vector3& direction, float length,
               RaycastHit& hit) const;
    // What one look of the probes can meet: the colliders round the car, gathered once by their
    // bounds for all four probes, as the physics world has them. Boxes (every car, the barriers,
    // the road) are met here; anything else near (the rider, a mesh) sends that look through the
    // physics world's own ray casts instead.
    struct Obstacle {
        const Collider* collider = nullptr;
        Vector3 center;
        Quaternion toLocal;  // world to the box's own axes
        Vector3 half;
    };
    struct Surroundings {
        std::vector<Obstacle> boxes;
        bool others = false;  // something that is not a box is near
    };
    void Gather(const Vector3& lo, const Vector3& hi, Surroundings& around) const;
    // The nearest box the probe meets within `length`, or null.
    static const Collider* Meet(const Surroundings& around, const Vector3& origin, const Vector3& direction,
                                float length);
    // One probe: whether it meets anything, and whether the first thing met is a car.
    bool Look(const Surroundings& around, const BodyFrame& body, const Vector3& origin, const Vector3& direction,
              float length, bool& car) const;
    static bool IsCar(const Collider* collider);
    static Surroundings& Scratch();
    void SetLamps(bool left, bool right);
    static ActiveList<TrafficCarMovement>& Active();
    bool created_ = false;
    int activeSlot_ = -1;
    Ref<BoxCollider> ownBox_;  // the body the probes look through
    Vector3 stepFrom_;         // where the car was when this fixed step began (world)
    int stepCount_ = 0;
    int probePhase_ = 0;                           // which of the probeEvery steps this car looks on
    float sinceProbe_ = 0.0f;                      // s since the probes last looked
    static constexpr float kMaxStepTravel = 5.0f;  // m; a longer jump is a teleport, not a step
};

}  // namespace nr
