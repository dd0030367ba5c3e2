#include "highway/TrafficCarMovement.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeCameraInifiniteMode.h"
#include "bike/BikeControlInfiniteMode.h"
#include "platform/math/Mathf.h"
#include "platform/object/Random.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Plane.h"

namespace nr {

void TrafficCarMovement::Reflect(TypeBuilder<TrafficCarMovement>& t) {
    t.Field("speed", &TrafficCarMovement::speed);
    t.Field("CarOriginalSpeed", &TrafficCarMovement::CarOriginalSpeed);
    t.Field("LaneChangeTime", &TrafficCarMovement::LaneChangeTime);
    t.Field("ChangingLane", &TrafficCarMovement::ChangingLane);
    t.Field("LaneChangeVariable", &TrafficCarMovement::LaneChangeVariable);
    t.Field("LaneTimer", &TrafficCarMovement::LaneTimer);
    t.Field("laneChangePoints", &TrafficCarMovement::laneChangePoints);
    t.Field("RandomIndex", &TrafficCarMovement::RandomIndex);
    t.Field("TurningLeft", &TrafficCarMovement::TurningLeft);
    t.Field("RandomNumberChanged", &TrafficCarMovement::RandomNumberChanged);
    t.Field("CanMoveSideways", &TrafficCarMovement::CanMoveSideways);
    t.Field("IsIndicatorOn", &TrafficCarMovement::IsIndicatorOn);
    t.Field("SideChanged", &TrafficCarMovement::SideChanged);
    t.Field("raycastDistance", &TrafficCarMovement::raycastDistance);
    t.Field("followGap", &TrafficCarMovement::followGap);
    t.Field("followTime", &TrafficCarMovement::followTime);
    t.Field("recoverRate", &TrafficCarMovement::recoverRate);
    t.Field("comfortBrake", &TrafficCarMovement::comfortBrake);
    t.Field("hardBrake", &TrafficCarMovement::hardBrake);
    t.Field("lookAhead", &TrafficCarMovement::lookAhead);
    t.Field("gapAhead", &TrafficCarMovement::gapAhead);
    t.Field("RightRaycastPoint", &TrafficCarMovement::RightRaycastPoint);
    t.Field("LeftRaycastPoint", &TrafficCarMovement::LeftRaycastPoint);
    t.Field("RightTrafficRayCastClass", &TrafficCarMovement::RightTrafficRayCastClass);
    t.Field("LeftTrafficRayCastClass", &TrafficCarMovement::LeftTrafficRayCastClass);
    t.Field("RightIndicator", &TrafficCarMovement::RightIndicator);
    t.Field("LeftIndicator", &TrafficCarMovement::LeftIndicator);
    t.Field("PlayerCamera", &TrafficCarMovement::PlayerCamera);
    t.Field("bikeControlInfinity", &TrafficCarMovement::bikeControlInfinity);
    t.Method("DestroyTheCars", &TrafficCarMovement::DestroyTheCars);
}

ActiveList<TrafficCarMovement>& TrafficCarMovement::Active() {
    static ActiveList<TrafficCarMovement> list;
    return list;
}

TrafficCarMovement::~TrafficCarMovement() {
    Active().Remove(activeSlot_, [](TrafficCarMovement* c) -> int& { return c->activeSlot_; });
    if (Active().items().empty()) ForgetRoad();
}

void TrafficCarMovement::OnDisable() {
    Active().Remove(activeSlot_, [](TrafficCarMovement* c) -> int& { return c->activeSlot_; });
    if (Active().items().empty()) ForgetRoad();
}

std::vector<TrafficCarMovement*> TrafficCarMovement::Live() {
    World* w = World::Current();
    std::vector<TrafficCarMovement*> out;
    out.reserve(Active().items().size());
    for (TrafficCarMovement* c : Active().items())
        if (!w || c->gameObject()->world() == w) out.push_back(c);
    return out;
}

Bounds TrafficCarMovement::WorldBox() const {
    const Transform* t = transform();
    const BoxCollider* box = ownBox_ ? ownBox_.get() : GetComponent<BoxCollider>();
    if (!box) return Bounds(t->position(), Vector3::zero());
    return Bounds(box->center, box->size).Transformed(t->localToWorldMatrix());
}

void TrafficCarMovement::OnEnable() {
    Active().Add(this, activeSlot_);
    if (created_) return;
    created_ = true;
    Create();
}

void TrafficCarMovement::Create() {
    // The two lanes the car weaves between, by the lane it was placed in.
    float z = transform()->position().z;
    if (laneChangePoints.size() < 2) laneChangePoints.resize(2, z);
    auto coin = [] { return Random::Range(0, 2) == 0; };
    if (z >= 5.0f && z <= 6.0f) {
        laneChangePoints[0] = 6.0f;
        laneChangePoints[1] = 2.0f;
        LaneTimer = Random::Range(3.0f, 4.0f);
    } else if (z >= 1.0f && z <= 2.0f) {
        laneChangePoints[0] = 2.0f;
        laneChangePoints[1] = coin() ? -2.0f : 6.0f;
        LaneTimer = Random::Range(3.0f, 5.0f);
    } else if (z >= -2.0f && z <= -1.0f) {
        laneChangePoints[0] = coin() ? -6.0f : 2.0f;
        laneChangePoints[1] = -2.0f;
        LaneTimer = Random::Range(3.0f, 5.0f);
    } else if (z >= -6.0f && z <= -5.0f) {
        laneChangePoints[0] = -2.0f;
        laneChangePoints[1] = -6.0f;
        LaneTimer = Random::Range(3.0f, 4.0f);
    }
    ownBox_ = GetComponent<BoxCollider>();
    FindPlayer();
}

void TrafficCarMovement::FindPlayer() {
    if (!PlayerCamera) PlayerCamera = Camera::main();
    if (!bikeControlInfinity && PlayerCamera)
        if (auto* chase = PlayerCamera->GetComponent<BikeCameraInifiniteMode>()) bikeControlInfinity = chase->bike();
}

void TrafficCarMovement::FixedUpdate() {
    const float dt = Time::fixedDeltaTime;
    // The road as it stands before any car moves in this step: every car looks at the same one.
    static_cast<void>(Road(this));
    transform()->Translate(Vector3::forward() * (speed * dt), Space::Self);

    if (LaneChangeTime < kCruiseTime && !ChangingLane) {
        LaneChangeTime += dt;
        if (!RandomNumberChanged) {
            RandomIndex = RandomIndex == 0 ? 1 : 0;
            TurningLeft = RandomIndex == 1;
            RandomNumberChanged = true;
        }
    } else {
        ChangingLane = true;
        ChangeCarLane();
    }

    // The player's camera is looked for again while there is none (it is switched off while the
    // intro plays); without one nothing counts as out of view.
    if (!PlayerCamera || !bikeControlInfinity) FindPlayer();
    BikeControlInfiniteMode* bike = bikeControlInfinity;
    if (PlayerCamera && !IsVisible(PlayerCamera, gameObject()) && !(bike && bike->crash))
        Invoke(
            "DestroyTheCars", [this] { DestroyTheCars(); }, kUnseenGrace);

    CheckForTrafficCarsOnSides();
}

void TrafficCarMovement::SetLamps(bool left, bool right) {
    if (GameObject* l = LeftIndicator) l->SetActive(left);
    if (GameObject* r = RightIndicator) r->SetActive(right);
}

void TrafficCarMovement::ChangeCarLane() {
    auto finish = [this] {
        ChangingLane = false;
        LaneChangeVariable = 0.0f;
        LaneChangeTime = 0.0f;
        SideChanged = true;
        RandomNumberChanged = false;
    };
    if (!CanMoveSideways) {
        // Refused (or stopped between lanes): the car keeps its z and tries the other way next.
        // The lamps stay as they are, but the next change lights its own side: left marked as
        // on, a car stopped while turning left would move right with its left lamp blinking.
        finish();
        IsIndicatorOn = false;
        return;
    }
    if (LaneChangeVariable < LaneTimer) {
        if (!IsIndicatorOn) {
            IsIndicatorOn = true;
            SetLamps(RandomIndex == 1, RandomIndex != 1);
        }
        LaneChangeVariable += kLaneChangeStep;
        size_t i = static_cast<size_t>(Mathf::Clamp(RandomIndex, 0, 1));
        Vector3 p = transform()->position();
        p.z += (laneChangePoints[i] - p.z) * kLaneBlend;
        transform()->SetPosition(p);
        SideChanged = false;
        if (LaneChangeVariable > kIndicatorOff) SetLamps(false, false);
        return;
    }
    finish();
    IsIndicatorOn = false;
    SetLamps(false, false);
}

namespace {
// The rider on the bike as the traffic sees them: a box about the bike's pivot, in its axes.
constexpr Vector3 kRiderHalf{0.45f, 0.8f, 1.1f};
// m either side of a body across the road that still counts as in the way.
constexpr float kLaneMargin = 0.25f;
// m a car never closes in to within a step on the one ahead.
constexpr float kStandOff = 0.5f;
// A car moves in front of the rider coming up behind it in the lane it turns to only with a
// second of the rider's speed between them, and 1.5 s before the rider would be on it: a cut-in
// is there to be seen and ridden round.
constexpr float kRiderHeadway = 1.0f;  // s
constexpr float kRiderCutIn = 1.5f;    // s
// m from the lane it turns to within which a car counts as in that lane already.
constexpr float kInLane = 0.05f;

// Half the extent of a world box along a unit axis.
float Reach(const Vector3& axis, const Vector3& half) {
    return std::fabs(axis.x) * half.x + std::fabs(axis.y) * half.y + std::fabs(axis.z) * half.z;
}
}  // namespace

TrafficCarMovement::Drive TrafficCarMovement::Driving() const {
    return {CarOriginalSpeed, followGap, followTime, recoverRate, comfortBrake};
}

float TrafficCarMovement::FollowAccel(const Drive& d, float v, bool led, float gap, float leaderSpeed) {
    const float a = std::max(d.accel, 0.1f);
    float acc = 0.0f;
    if (d.cruise > 0.0f) {
        const float r = v / d.cruise;
        acc = a * (1.0f - r * r * r * r);
    } else if (v > 0.0f) {
        acc = -d.brake;  // a parked car stays parked
    }
    if (!led) return acc;
    // The distance it wants: the standing gap, its headway, and room to brake off the closing
    // speed comfortably; the nearer the one ahead is than that, the harder it brakes.
    const float want =
        d.gap + std::max(0.0f, v * d.headway + v * (v - leaderSpeed) / (2.0f * std::sqrt(a * std::max(d.brake, 0.1f))));
    const float k = want / std::max(gap, 0.05f);
    return acc - a * k * k;
}

void TrafficCarMovement::ForgetRoad() {
    // Nothing to keep once the last car has gone (a world torn down, a test between cases).
    static_cast<void>(Road(nullptr));
}

const std::vector<TrafficCarMovement::RoadUser>& TrafficCarMovement::Road(const TrafficCarMovement* asking) {
    static std::vector<RoadUser> users;
    static const World* world = nullptr;
    static int64_t frame = -1;
    static double fixedAt = -1.0;
    if (!asking) {
        users.clear();
        world = nullptr;
        frame = -1;
        return users;
    }
    const World* w = asking->gameObject()->world();
    if (w == world && frame == Time::frameCount && fixedAt == Time::fixedTime) return users;
    world = w;
    frame = Time::frameCount;
    fixedAt = Time::fixedTime;
    users.clear();
    for (const TrafficCarMovement* car : Active().items()) {
        if (car->gameObject()->world() != w) continue;
        const Bounds b = car->WorldBox();
        RoadUser u;
        u.id = car;
        u.center = b.center;
        u.half = b.extents;
        u.velocity = car->transform()->forward() * car->speed;
        u.zLo = b.center.z - b.extents.z;
        u.zHi = b.center.z + b.extents.z;
        // A car changing lanes takes the lane it is moving into as well.
        const size_t i = car->RandomIndex == 1 ? 1u : 0u;
        if (car->ChangingLane && i < car->laneChangePoints.size()) {
            const float to = car->laneChangePoints[i] - b.center.z;
            u.zLo = std::min(u.zLo, u.zLo + to);
            u.zHi = std::max(u.zHi, u.zHi + to);
        }
        u.drive = car->Driving();
        users.push_back(u);
    }
    const BikeControlInfiniteMode* bike = asking->bikeControlInfinity;
    if (bike && bike->gameObject()->activeInHierarchy() && bike->gameObject()->world() == w) {
        const Transform* t = bike->transform();
        RoadUser u;
        u.id = bike;
        u.rider = true;
        u.center = t->position();
        const Vector3 x = t->right() * kRiderHalf.x, y = t->up() * kRiderHalf.y, z = t->forward() * kRiderHalf.z;
        u.half = {std::fabs(x.x) + std::fabs(y.x) + std::fabs(z.x), std::fabs(x.y) + std::fabs(y.y) + std::fabs(z.y),
                  std::fabs(x.z) + std::fabs(y.z) + std::fabs(z.z)};
        if (const Rigidbody* body = bike->myRigidbody) u.velocity = body->velocity();
        u.zLo = u.center.z - u.half.z;
        u.zHi = u.center.z + u.half.z;
        users.push_back(u);
    }
    return users;
}

void TrafficCarMovement::CheckForTrafficCarsOnSides() {
    const std::vector<RoadUser>& road = Road(this);
    const Bounds box = WorldBox();
    const Vector3 c = box.center;
    const Vector3 f = transform()->forward();
    const float length = Reach(f, box.extents);
    const float width = box.extents.z;
    const float v = speed;
    const Drive own = Driving();

    // The part of the road across it takes: its body, and while changing lanes the lane it is
    // moving into as well. The lane it is turning to is looked into before and during a change.
    const size_t ti = RandomIndex == 1 ? 1u : 0u;
    const float targetZ = ti < laneChangePoints.size() ? laneChangePoints[ti] : c.z;
    float wayLo = c.z - width - kLaneMargin, wayHi = c.z + width + kLaneMargin;
    if (ChangingLane) {
        wayLo = std::min(wayLo, targetZ - width - kLaneMargin);
        wayHi = std::max(wayHi, targetZ + width + kLaneMargin);
    }
    const bool turning = std::fabs(targetZ - c.z) > kInLane;
    const float laneLo = targetZ - width - kLaneMargin, laneHi = targetZ + width + kLaneMargin;

    bool led = false;
    float gap = lookAhead, leaderSpeed = 0.0f;
    TrafficRayCastClass seen;
    for (const RoadUser& u : road) {
        if (u.id == this) continue;
        const float along = Vector3::Dot(u.center - c, f);
        // Metres between the two bodies along the road (below 0: side by side).
        const float apart = std::fabs(along) - length - Reach(f, u.half);
        if (apart > lookAhead) continue;
        const float theirSpeed = Vector3::Dot(u.velocity, f);
        if (along > 0.0f && u.zHi > wayLo && u.zLo < wayHi && apart < gap) {
            led = true;
            gap = apart;
            leaderSpeed = theirSpeed;
        }
        if (!turning || u.zHi <= laneLo || u.zLo >= laneHi) continue;
        // In the lane it is turning to: beside it, ahead without room to keep its distance, or
        // coming up behind without room to keep its own (the rider: without time to see it).
        if (apart < 0.0f) {
            seen.Middle = true;
        } else if (along > 0.0f) {
            if (apart < raycastDistance || FollowAccel(own, v, true, apart, theirSpeed) < -own.brake) seen.Front = true;
        } else if (u.rider) {
            const float room = raycastDistance + std::max(0.0f, theirSpeed) * kRiderHeadway +
                               std::max(0.0f, theirSpeed - v) * kRiderCutIn;
            if (apart < room) seen.Back = true;
        } else if (apart < raycastDistance || FollowAccel(u.drive, theirSpeed, true, apart, v) < -u.drive.brake) {
            seen.Back = true;
        }
    }
    (TurningLeft ? LeftTrafficRayCastClass : RightTrafficRayCastClass) = seen;
    CanMoveSideways = !seen.Front && !seen.Middle && !seen.Back;

    // Its speed: back up to its own on an open road, matched to the one ahead at a distance that
    // grows with speed, and never so fast that it would be on the one ahead within the step.
    gapAhead = gap;
    const float dt = Time::fixedDeltaTime;
    const float acc = Mathf::Clamp(FollowAccel(own, v, led, gap, leaderSpeed), -std::max(hardBrake, comfortBrake),
                                   std::max(recoverRate, 0.0f));
    float next = std::max(0.0f, v + acc * dt);
    if (led && dt > 0.0f) next = std::min(next, std::max(0.0f, leaderSpeed) + std::max(0.0f, gap - kStandOff) / dt);
    speed = next;
}

void TrafficCarMovement::DestroyTheCars() {
    if (PlayerCamera && IsVisible(PlayerCamera, gameObject())) return;
    Object::Destroy(gameObject());
}

bool TrafficCarMovement::IsVisible(const Camera* camera, const GameObject* car) {
    if (!camera || !car) return true;
    if (auto* chase = camera->GetComponent<BikeCameraInifiniteMode>(); chase && chase->Switch == 3) return true;
    // Every car of a fixed step asks about the same camera: its view volume is worked out once.
    struct View {
        const Camera* camera = nullptr;
        int64_t frame = -1;
        double fixedTime = -1.0;
        Vector3 position;
        Quaternion rotation;
        Plane planes[6];
    };
    static View view;
    const Transform* ct = camera->transform();
    const Vector3 cp = ct->position();
    const Quaternion cr = ct->rotation();
    if (view.camera != camera || view.frame != Time::frameCount || view.fixedTime != Time::fixedTime ||
        !(view.position == cp) || view.rotation.x != cr.x || view.rotation.y != cr.y || view.rotation.z != cr.z ||
        view.rotation.w != cr.w) {
        camera->CalculateFrustumPlanes(view.planes);
        view.camera = camera;
        view.frame = Time::frameCount;
        view.fixedTime = Time::fixedTime;
        view.position = cp;
        view.rotation = cr;
    }
    const Vector3 p = car->transform()->position();
    for (const Plane& plane : view.planes)
        if (plane.GetDistanceToPoint(p) < 0.0f) return false;
    return true;
}

}  // namespace nr
