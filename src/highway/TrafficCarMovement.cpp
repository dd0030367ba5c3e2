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
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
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
    t.Field("SidesraycastDistance", &TrafficCarMovement::SidesraycastDistance);
    t.Field("probeEvery", &TrafficCarMovement::probeEvery);
    t.Field("recoverAfter", &TrafficCarMovement::recoverAfter);
    t.Field("recoverRate", &TrafficCarMovement::recoverRate);
    t.Field("sinceBlocked", &TrafficCarMovement::sinceBlocked);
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
}

void TrafficCarMovement::OnDisable() {
    Active().Remove(activeSlot_, [](TrafficCarMovement* c) -> int& { return c->activeSlot_; });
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
    stepFrom_ = transform()->position();
    // Cars made one after another look on different steps.
    static int made = 0;
    probePhase_ = made++ % std::max(probeEvery, 1);
    FindPlayer();
}

void TrafficCarMovement::FindPlayer() {
    if (!PlayerCamera) PlayerCamera = Camera::main();
    if (!bikeControlInfinity && PlayerCamera)
        if (auto* chase = PlayerCamera->GetComponent<BikeCameraInifiniteMode>()) bikeControlInfinity = chase->bike();
}

void TrafficCarMovement::FixedUpdate() {
    const float dt = Time::fixedDeltaTime;
    stepFrom_ = transform()->position();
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

    // The probes look every probeEvery-th step (every step unless the scene says otherwise), the
    // cars taking turns; a step in between keeps what they found last. The casts are most of what
    // a car costs (see docs/highway.md for what every other step saves and what it changes).
    sinceProbe_ += dt;
    if (probeEvery <= 1 || (++stepCount_ + probePhase_) % probeEvery == 0) {
        CheckForTrafficCarsOnSides();
        sinceProbe_ = 0.0f;
    }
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

bool TrafficCarMovement::IsCar(const Collider* collider) {
    if (!collider) return false;
    if (collider->CompareTag("TrafficCar")) return true;
    const Transform* t = collider->transform();
    return t && t->root()->gameObject()->CompareTag("TrafficCar");
}

TrafficCarMovement::BodyFrame TrafficCarMovement::OwnBody() const {
    // The box looked through, in the car's frame: the body grown by kOwnBodyShell. The physics
    // world has the body where the last physics step left it, before this step moved the car,
    // so the box covers both places.
    BodyFrame b;
    const BoxCollider* box = ownBox_;
    if (!box) return b;
    b.valid = true;
    b.toLocal = transform()->worldToLocalMatrix();
    const Vector3 half = box->size * 0.5f + Vector3::one() * kOwnBodyShell;
    b.lo = box->center - half;
    b.hi = box->center + half;
    const Vector3 moved = b.toLocal.MultiplyPoint3x4(stepFrom_);
    if (moved.SqrMagnitude() < kMaxStepTravel * kMaxStepTravel) {
        b.lo = Vector3::Min(b.lo, b.lo + moved);
        b.hi = Vector3::Max(b.hi, b.hi + moved);
    }
    return b;
}

bool TrafficCarMovement::BeyondBody(const BodyFrame& body, const Vector3& origin, const Vector3& direction,
                                    float length, Vector3& from, float& left) {
    // Triggers (the road's segment volumes, the rider's overtake volume) are not obstacles. The
    // car's own body is looked through: a probe starts where it leaves the body's box (the probes
    // start beside the body and the diagonal and rear ones cross it), so the cast never has the
    // body itself tested.
    from = origin;
    left = length;
    if (!body.valid) return true;
    const Vector3 o = body.toLocal.MultiplyPoint3x4(origin);
    const Vector3 d = body.toLocal.MultiplyVector(direction);
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    const float los[3] = {body.lo.x, body.lo.y, body.lo.z}, his[3] = {body.hi.x, body.hi.y, body.hi.z};
    float tIn = -Mathf::Infinity, tOut = Mathf::Infinity;
    for (int a = 0; a < 3 && tIn <= tOut; ++a) {
        if (std::fabs(ds[a]) < 1e-6f) {
            if (os[a] < los[a] || os[a] > his[a]) tIn = Mathf::Infinity;
            continue;
        }
        float t1 = (los[a] - os[a]) / ds[a], t2 = (his[a] - os[a]) / ds[a];
        tIn = std::max(tIn, std::min(t1, t2));
        tOut = std::min(tOut, std::max(t1, t2));
    }
    if (tIn <= tOut && tOut > 0.0f && tIn < length) {
        const float skip = tOut + 0.01f;
        if (skip >= length) return false;
        from = origin + direction * skip;
        left = length - skip;
    }
    return true;
}

bool TrafficCarMovement::Probe(const BodyFrame& body, const Vector3& origin, const Vector3& direction, float length,
                               RaycastHit& hit) const {
    Vector3 from;
    float left = 0.0f;
    if (!BeyondBody(body, origin, direction, length, from, left)) return false;
    if (!Physics::Raycast(from, direction, hit, left, Physics::AllLayers, QueryTriggerInteraction::Ignore))
        return false;
    const Transform* own = transform();
    auto mine = [own](const RaycastHit& h) {
        const Transform* t = h.collider ? h.collider->transform() : nullptr;
        for (; t; t = t->parent())
            if (t == own) return true;
        return false;
    };
    if (!mine(hit)) return true;
    for (const RaycastHit& h :
         Physics::RaycastAll(from, direction, left, Physics::AllLayers, QueryTriggerInteraction::Ignore))
        if (!mine(h)) {
            hit = h;
            return true;
        }
    return false;
}

void TrafficCarMovement::Gather(const Vector3& lo, const Vector3& hi, Surroundings& around) const {
    static std::vector<Physics::Candidate> near;
    near.clear();
    around.boxes.clear();
    around.others = false;
    Physics::CollidersInBounds(lo, hi, near, Physics::AllLayers, QueryTriggerInteraction::Ignore);
    const Transform* own = transform();
    for (const Physics::Candidate& c : near) {
        bool mine = false;
        for (const Transform* p = c.collider->transform(); p && !mine; p = p->parent()) mine = p == own;
        if (mine) continue;
        if (!c.box) {
            around.others = true;
            continue;
        }
        around.boxes.push_back({c.collider, c.center, Quaternion::Inverse(c.rotation), c.halfExtents});
    }
}

const Collider* TrafficCarMovement::Meet(const Surroundings& around, const Vector3& origin, const Vector3& direction,
                                         float length) {
    const Collider* met = nullptr;
    float nearest = length;
    for (const Obstacle& box : around.boxes) {
        // The ray in the box's own axes (a turn, so distances along it stay as they are).
        const Vector3 o = box.toLocal * (origin - box.center);
        const Vector3 d = box.toLocal * direction;
        const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
        const float hs[3] = {box.half.x, box.half.y, box.half.z};
        float tIn = 0.0f, tOut = nearest;
        for (int a = 0; a < 3 && tIn <= tOut; ++a) {
            if (std::fabs(ds[a]) < 1e-9f) {
                if (std::fabs(os[a]) > hs[a]) tIn = Mathf::Infinity;
                continue;
            }
            const float inv = 1.0f / ds[a];
            float t1 = (-hs[a] - os[a]) * inv, t2 = (hs[a] - os[a]) * inv;
            if (t1 > t2) std::swap(t1, t2);
            tIn = std::max(tIn, t1);
            tOut = std::min(tOut, t2);
        }
        // Nearer than what was met so far; on a tie the one gathered first stays.
        if (tIn <= tOut && (!met || tIn < nearest)) {
            met = box.collider;
            nearest = tIn;
        }
    }
    return met;
}

bool TrafficCarMovement::Look(const Surroundings& around, const BodyFrame& body, const Vector3& origin,
                              const Vector3& direction, float length, bool& car) const {
    if (around.others) {
        RaycastHit hit;
        if (!Probe(body, origin, direction, length, hit)) return false;
        car = IsCar(hit.collider);
        return true;
    }
    Vector3 from;
    float left = 0.0f;
    if (!BeyondBody(body, origin, direction, length, from, left)) return false;
    const Collider* met = Meet(around, from, direction, left);
    car = IsCar(met);
    return met != nullptr;
}

void TrafficCarMovement::CheckForTrafficCarsOnSides() {
    const Vector3 f = transform()->forward();
    const Vector3 r = transform()->right();
    bool blocked = false;
    GameObject* point = TurningLeft ? LeftRaycastPoint.get() : RightRaycastPoint.get();
    TrafficRayCastClass& found = TurningLeft ? LeftTrafficRayCastClass : RightTrafficRayCastClass;

    // The four probes of this look, from the turning side's probe point: beside the car, ahead
    // across its nose (the diagonal crosses the body and comes out by the far front corner) and
    // behind on the turning side, where a car coming up in the lane it is moving to is; and
    // straight back. The rear probe runs at the height of the side probes: along the car's
    // pivot, on the road, it would graze the road itself and slow every car.
    const float side = TurningLeft ? -1.0f : 1.0f;
    const Vector3 o = point ? point->transform()->position() : transform()->position();
    const Vector3 beside = r * side;
    const Vector3 ahead = (f - r * side).Normalized();
    const Vector3 behind = (r * side - f).Normalized();
    Vector3 rear = transform()->position();
    if (point) rear.y = o.y;
    Vector3 lo = Vector3::Min(o, rear), hi = Vector3::Max(o, rear);
    for (const Vector3& end : {rear - f * raycastDistance, o + beside * SidesraycastDistance,
                               o + ahead * raycastDistance, o + behind * raycastDistance}) {
        lo = Vector3::Min(lo, end);
        hi = Vector3::Max(hi, end);
    }
    const Vector3 margin = Vector3::one() * kGatherMargin;
    Surroundings& around = Scratch();
    Gather(lo - margin, hi + margin, around);
    const BodyFrame body = OwnBody();

    // Each probe says what it sees now: a car where it finds one, nothing where the way is clear.
    // A flag left standing once the car beside had gone would refuse every later change to
    // that side.
    bool car = false;
    if (point) {
        found.Middle = Look(around, body, o, beside, SidesraycastDistance, car) && car;
        found.Front = false;
        if (Look(around, body, o, ahead, raycastDistance, car)) {
            found.Front = car;
            blocked = true;
        }
        found.Back = Look(around, body, o, behind, raycastDistance, car) && car;
    }
    CanMoveSideways = !found.Front && !found.Middle && !found.Back;

    if (Look(around, body, rear, -f, raycastDistance, car)) blocked = true;

    // Something ahead or close behind drops it to half its own speed. Once both probes have
    // been clear for a moment it speeds up again: kept at half for good, every car that ever
    // met another would crawl on, and the slowed cars gather into columns across all four lanes.
    if (blocked) {
        speed = 0.5f * CarOriginalSpeed;
        sinceBlocked = 0.0f;
    } else {
        // The time since the last look (probes may skip steps), one step when called on its own.
        const float dt = sinceProbe_ > 0.0f ? sinceProbe_ : Time::fixedDeltaTime;
        sinceBlocked += dt;
        if (sinceBlocked >= recoverAfter && speed < CarOriginalSpeed)
            speed = std::min(CarOriginalSpeed, speed + recoverRate * dt);
    }
}

TrafficCarMovement::Surroundings& TrafficCarMovement::Scratch() {
    static Surroundings around;
    return around;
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
