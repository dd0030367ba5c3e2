#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelMath.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/PhysicsWorld.h"

namespace nr {

using namespace physics;

namespace {

// Velocity passes of the bump-stop, tyre and brake constraints per step; two wheels settle in a few.
constexpr int kTyreIterations = 6;
// Share of a wheel's sink past full compression that the bump stop takes back each step (moved
// out, not pushed: the correction never becomes speed).
constexpr float kStopRecovery = 0.8f;
// Sine of the lean between a wheel's ground and its suspension past which sideways is taken
// square to the suspension.
constexpr float kTwistedGround = 0.005f;

struct WheelState {
    WheelCollider* w = nullptr;
    BodyRecord* body = nullptr;
    btRigidBody* ground = nullptr;  // a moving body under the wheel
    bool grounded = false;
    btVector3 up, point, normal, fwd, side, app;
    float load = 0, inertia = 1, radius = 0.5f;
    float stopGap = 0;                // m the wheel may still close before full compression (< 0: past it)
    float gripLong = 0, gripLat = 0;  // friction curve values at this step's slips
    float accLong = 0, accLat = 0, accBrake = 0, accStop = 0;
    Collider* collider = nullptr;
};

btVector3 PointVelocity(const btRigidBody* b, const btVector3& p) {
    return b ? b->getVelocityInLocalPoint(p - b->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

float InvMassAt(const btRigidBody* b, const btVector3& p, const btVector3& dir) {
    return b && b->getInvMass() > 0 ? b->computeImpulseDenominator(p, dir) : 0.0f;
}

void Push(btRigidBody* b, const btVector3& impulse, const btVector3& p) {
    if (!b || b->getInvMass() <= 0) return;
    b->applyImpulse(impulse, p - b->getCenterOfMassPosition());
}

// A wheel pressed past full compression (the ground curving up into it, as at the foot of a
// loop, or a landing harder than the travel) is moved back out: pseudo-velocities solved like the
// stop itself, over the body's wheels together, then applied to the body's pose alone.
void StopPositions(std::vector<WheelState>& states, float dt) {
    for (size_t i = 0; i < states.size();) {
        size_t j = i;
        while (j < states.size() && states[j].body == states[i].body) ++j;
        btRigidBody* body = states[i].body->body.get();
        bool sunk = false;
        for (size_t k = i; k < j; ++k) sunk = sunk || (states[k].w && states[k].grounded && states[k].stopGap < 0.0f);
        if (!sunk || body->getInvMass() <= 0.0f) {
            i = j;
            continue;
        }
        const btVector3 com = body->getCenterOfMassPosition();
        const btMatrix3x3& invI = body->getInvInertiaTensorWorld();
        btVector3 dv(0, 0, 0), dw(0, 0, 0);
        std::vector<float> acc(j - i, 0.0f);
        for (int it = 0; it < kTyreIterations; ++it) {
            for (size_t k = i; k < j; ++k) {
                WheelState& s = states[k];
                if (!s.w || !s.grounded || s.stopGap >= 0.0f) continue;
                btVector3 r = s.app - com;
                float denom = InvMassAt(body, s.app, s.up);
                if (denom <= 0.0f) continue;
                float have = (dv + dw.cross(r)).dot(s.up);
                float want = kStopRecovery * -s.stopGap / dt;
                float next = std::max(0.0f, acc[k - i] + (want - have) / denom);
                float d = next - acc[k - i];
                acc[k - i] = next;
                dv += s.up * (d * body->getInvMass());
                dw += invI * r.cross(s.up * d);
            }
        }
        btTransform pose = body->getWorldTransform();
        pose.setOrigin(pose.getOrigin() + dv * dt);
        float angle = dw.length() * dt;
        if (angle > 1e-7f) {
            btQuaternion turn(dw.normalized(), angle);
            pose.setRotation((turn * pose.getRotation()).normalized());
        }
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        i = j;
    }
}

}  // namespace

void PhysicsWorld::StepWheels(float dt) {
    // Wheels grouped by body, each group in instance-id order.
    std::vector<WheelState> states;
    for (auto& [id, w] : wheels_) {
        ColliderRecord* r = w->record_;
        BodyRecord* b = r ? r->body : nullptr;
        bool ok = r && r->live && b && b->inWorld && !b->kinematic && w->isActiveAndEnabled();
        if (!ok) {
            w->grounded_ = false;
            w->compression_ = 0;
            continue;
        }
        WheelState s;
        s.w = w;
        s.body = b;
        states.push_back(s);
    }
    std::stable_sort(states.begin(), states.end(),
                     [](const WheelState& a, const WheelState& b) { return a.body->id < b.body->id; });

    // Sprung masses and the sleeping rule, per body.
    for (size_t i = 0; i < states.size();) {
        size_t j = i;
        while (j < states.size() && states[j].body == states[i].body) ++j;
        BodyRecord* b = states[i].body;
        bool driven = false;
        for (size_t k = i; k < j; ++k) driven = driven || states[k].w->motorTorque != 0.0f;
        if (!b->body->isActive()) {
            // A body at rest on its wheels stays asleep until driven or woken.
            if (!driven) {
                for (size_t k = i; k < j; ++k) states[k].w = nullptr;
                i = j;
                continue;
            }
            b->body->activate(true);
        }
        btTransform inv = b->body->getWorldTransform().inverse();
        std::vector<Vector2> pos;
        for (size_t k = i; k < j; ++k) {
            btVector3 p = inv * ToBt(states[k].w->transform()->TransformPoint(states[k].w->center));
            pos.push_back({p.x(), p.z()});
        }
        std::vector<float> shares = WheelMath::SprungMasses(b->kinematic ? 0.0f : b->rb->mass, pos);
        for (size_t k = i; k < j; ++k) states[k].w->sprungMass_ = shares[k - i];
        i = j;
    }

    btVector3 g = ToBt(gravity_);
    Query q;
    q.triggers = QueryTriggerInteraction::Ignore;
    for (WheelState& s : states) {
        WheelCollider* w = s.w;
        if (!w) continue;
        btRigidBody* body = s.body->body.get();
        Transform* t = w->transform();
        s.up = ToBt(t->up());
        btVector3 top = ToBt(t->TransformPoint(w->center));
        float travel = std::max(w->suspensionDistance, 0.0f);
        s.radius = std::max(w->radius, 0.01f);
        s.inertia = std::max(WheelMath::WheelInertia(w->mass, s.radius), 1e-4f);
        q.excludeBody = s.body;
        q.self = w;
        RaycastHit hit;
        s.grounded = Raycast(ToNr(top), ToNr(-s.up), travel + s.radius, q, &hit);
        w->grounded_ = s.grounded;
        if (!s.grounded) {
            w->compression_ = 0;
            continue;
        }
        s.stopGap = hit.distance - s.radius;
        float extension = std::clamp(s.stopGap, 0.0f, travel);
        w->compression_ = travel - extension;
        s.point = ToBt(hit.point);
        s.normal = ToBt(hit.normal);
        if (Rigidbody* other = hit.collider->attachedRigidbody())
            if (other->record_ && other->record_->body && !other->record_->kinematic)
                s.ground = other->record_->body.get();
        s.app = top - s.up * (extension + s.radius) + s.up * w->forceAppPointDistance;

        // Suspension: spring about the rest point plus the sprung weight, damper limited so it
        // never reverses the motion it resists. Full compression is a bump stop solved with the
        // tyres below.
        btVector3 vRel = PointVelocity(body, s.app) - PointVelocity(s.ground, s.point);
        float closing = -vRel.dot(s.up);
        float effMass = 1.0f / std::max(InvMassAt(body, s.app, s.up), 1e-6f);
        float weight = w->sprungMass_ * g.length();
        JointSpring spring = w->suspensionSpring;
        float damper = WheelMath::ClampToStop(spring.damper * closing, closing, effMass, dt);
        spring.damper = 0;
        float f = WheelMath::SuspensionForce(spring, travel, w->compression_, 0.0f, weight) + damper;
        s.load = std::max(f, 0.0f);
        s.collider = hit.collider;
    }
    // All suspension pushes go in together, so no wheel's damper answers another's push.
    for (WheelState& s : states) {
        if (!s.w || !s.grounded) continue;
        Push(s.body->body.get(), s.up * (s.load * dt), s.app);
        Push(s.ground, -s.up * (s.load * dt), s.point);
    }
    for (WheelState& s : states) {
        WheelCollider* w = s.w;
        if (!w || !s.grounded) continue;
        btRigidBody* body = s.body->body.get();
        Transform* t = w->transform();
        btVector3 bodyGravity = body->getGravity() * body->getLinearFactor();
        // Tyre frame on the ground plane.
        Vector3 steered = Quaternion::AngleAxis(w->steerAngle, t->up()) * t->forward();
        btVector3 fwd = ToBt(steered);
        fwd -= s.normal * fwd.dot(s.normal);
        if (fwd.length2() < 1e-8f) {
            s.grounded = false;
            continue;
        }
        s.fwd = fwd.normalized();
        // Where the ground twists under a pitching body (round a loop) each wheel's normal leans
        // its own way, and the wheels' pitching motion would read as sideways slip that pushes
        // the body across the deck: there sideways is also square to the suspension. On ordinary
        // ground (under a third of a degree) the tyre frame stays exactly the ground's.
        s.side = s.normal.cross(s.fwd);
        if (float lean = s.side.dot(s.up); std::fabs(lean) > kTwistedGround) {
            s.side -= s.up * lean;
            if (s.side.length2() < 1e-8f) {
                s.grounded = false;
                continue;
            }
            s.side.normalize();
        }
        btVector3 v = PointVelocity(body, s.app) + bodyGravity * dt - PointVelocity(s.ground, s.point);
        float vLong = v.dot(s.fwd), vLat = v.dot(s.side);
        float slipF = WheelMath::ForwardSlip(vLong, w->spin_ * s.radius);
        float slipS = WheelMath::SidewaysSlip(vLat, vLong);
        s.gripLong = std::fabs(WheelMath::FrictionCurve(w->forwardFriction, slipF));
        s.gripLat = std::fabs(WheelMath::FrictionCurve(w->sidewaysFriction, slipS));
        w->hit_.point = ToNr(s.point);
        w->hit_.normal = ToNr(s.normal);
        w->hit_.forwardDir = ToNr(s.fwd);
        w->hit_.sidewaysDir = ToNr(s.side);
        w->hit_.collider = s.collider;
        w->hit_.forwardSlip = slipF;
        w->hit_.sidewaysSlip = slipS;
    }

    // Drive torque and bearing damping, then the tyre and brake constraints solved together.
    for (WheelState& s : states) {
        if (!s.w) continue;
        WheelCollider* w = s.w;
        w->spin_ += w->motorTorque / s.inertia * dt;
        w->spin_ *= std::max(0.0f, 1.0f - std::max(w->wheelDampingRate, 0.0f) * dt / s.inertia);
    }
    for (int it = 0; it < kTyreIterations; ++it) {
        for (WheelState& s : states) {
            if (!s.w) continue;
            WheelCollider* w = s.w;
            btRigidBody* body = s.body->body.get();
            float brakeMax = std::max(w->brakeTorque, 0.0f) * dt;
            if (brakeMax > 0.0f) {
                float want = s.accBrake - w->spin_ * s.inertia;
                float next = std::clamp(want, -brakeMax, brakeMax);
                w->spin_ += (next - s.accBrake) / s.inertia;
                s.accBrake = next;
            }
            if (!s.grounded) continue;
            btVector3 bodyGravity = body->getGravity() * body->getLinearFactor();
            btVector3 v = PointVelocity(body, s.app) + bodyGravity * dt - PointVelocity(s.ground, s.point);
            // Bump stop: the wheel closes no further this step than the travel it has left.
            // Solved with the other wheels of the body, so two stops sharing one push do not
            // pitch the body beyond what either needs.
            float stopDenom = InvMassAt(body, s.app, s.up) + InvMassAt(s.ground, s.point, s.up);
            if (stopDenom > 0.0f) {
                float allowed = std::max(s.stopGap, 0.0f) / dt;
                float closing = -v.dot(s.up);
                float next = std::max(0.0f, s.accStop + (closing - allowed) / stopDenom);
                float dn = next - s.accStop;
                s.accStop = next;
                if (dn != 0.0f) {
                    Push(body, s.up * dn, s.app);
                    Push(s.ground, -s.up * dn, s.point);
                    v = PointVelocity(body, s.app) + bodyGravity * dt - PointVelocity(s.ground, s.point);
                }
            }
            // The tyre transmits what the suspension and the stop press it down with.
            if (s.load <= 0.0f && s.accStop <= 0.0f) continue;
            float limitLong = s.gripLong * s.load * dt, limitLat = s.gripLat * s.load * dt;
            if (s.accStop > 0.0f) {
                limitLong = s.gripLong * (s.load * dt + s.accStop);
                limitLat = s.gripLat * (s.load * dt + s.accStop);
            }
            // Rolling direction: couples the body and the wheel's spin.
            float u = v.dot(s.fwd) - w->spin_ * s.radius;
            float denom =
                InvMassAt(body, s.app, s.fwd) + InvMassAt(s.ground, s.point, s.fwd) + s.radius * s.radius / s.inertia;
            float next = std::clamp(s.accLong - u / denom, -limitLong, limitLong);
            float dl = next - s.accLong;
            s.accLong = next;
            Push(body, s.fwd * dl, s.app);
            Push(s.ground, -s.fwd * dl, s.point);
            w->spin_ -= dl * s.radius / s.inertia;
            // Sideways.
            v = PointVelocity(body, s.app) + bodyGravity * dt - PointVelocity(s.ground, s.point);
            float vLat = v.dot(s.side);
            denom = InvMassAt(body, s.app, s.side) + InvMassAt(s.ground, s.point, s.side);
            if (denom <= 0.0f) continue;
            next = std::clamp(s.accLat - vLat / denom, -limitLat, limitLat);
            dl = next - s.accLat;
            s.accLat = next;
            Push(body, s.side * dl, s.app);
            Push(s.ground, -s.side * dl, s.point);
        }
    }
    StopPositions(states, dt);
    for (WheelState& s : states) {
        if (!s.w) continue;
        if (s.grounded) s.w->hit_.force = s.load + s.accStop / dt;
        s.w->spinAngle_ = std::fmod(s.w->spinAngle_ + s.w->spin_ * dt * Mathf::Rad2Deg, 360.0f);
        if (s.w->spinAngle_ < 0) s.w->spinAngle_ += 360.0f;
    }
}

}  // namespace nr
