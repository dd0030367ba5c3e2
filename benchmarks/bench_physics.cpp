// Fixed-step cost of the game's physics against plain Bullet doing the same work: one
// two-wheeled vehicle on a 10,000-triangle road with two suspension rays, the tyre model and
// eight probe rays per step, every ray from the same origin on both sides.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelMath.h"

namespace {

// Both benchmarks advance by this one step, so a GameStep frame and a BulletStep call cover the
// same simulated time and their costs can be divided.
constexpr float kDt = 0.02f;
constexpr int kQuadsX = 50, kQuadsZ = 100;  // 10,000 triangles over 100 m × 200 m
constexpr float kCell = 2.0f;

float RoadHeight(float x, float z) { return 0.3f * std::sin(x * 0.05f) * std::cos(z * 0.03f); }

// Builds the road row by row, 51 vertices to a row and centred on the origin, so x runs from -50
// to 50 and z from -100 to 100. Both benchmarks call it and so drive over the same triangles.
std::shared_ptr<nr::PhysicsMesh> MakeRoad() {
    auto mesh = std::make_shared<nr::PhysicsMesh>();
    for (int j = 0; j <= kQuadsZ; ++j)
        for (int i = 0; i <= kQuadsX; ++i) {
            float x = (i - kQuadsX / 2) * kCell, z = (j - kQuadsZ / 2) * kCell;
            mesh->vertices.push_back({x, RoadHeight(x, z), z});
        }
    for (int j = 0; j < kQuadsZ; ++j)
        for (int i = 0; i < kQuadsX; ++i) {
            // The index arithmetic relies on the vertex order above: one row further in z is
            // kQuadsX + 1 vertices on. For i = 0, j = 1 the corners are a = 51, b = 52, c = 102
            // and d = 103.
            uint32_t a = j * (kQuadsX + 1) + i, b = a + 1, c = a + kQuadsX + 1, d = c + 1;
            // Both triangles wind so that (second - first) × (third - first) points up, towards
            // the side the vehicle drives on.
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    return mesh;
}

// The eight probe directions cast from the vehicle each step (ahead, behind, sides, down).
const nr::Vector3 kProbes[8] = {{0, -0.3f, 1}, {0, -0.3f, -1}, {1, -0.3f, 0}, {-1, -0.3f, 0},
                                {1, -0.3f, 1}, {-1, -0.3f, 1}, {0, -1, 0.2f}, {0, -1, -0.2f}};

// Casts the eight probes every fixed step, as the game's crash and traffic probes do.
class Probes : public nr::Component {
public:
    // Runs on over all steps; GameStep hands it to DoNotOptimize at the end so that the casts
    // count as used.
    int hits = 0;
    void FixedUpdate() override {
        nr::Vector3 from = transform()->position();
        for (const nr::Vector3& d : kProbes) {
            nr::RaycastHit hit;
            hits += nr::Physics::Raycast(from, d, hit, 10.0f);
        }
    }
};

// Builds the vehicle out of the game's components, lets it settle, then times one World::Frame per
// iteration. The drive torque and the bounds check are inside the timed loop, as they are in
// BulletStep's step.
void GameStep(benchmark::State& state) {
    nr::StaticReset::ResetAll();
    // When the project file cannot be loaded the run goes on with default settings.
    try {
        nr::ProjectSettings::Get().Load(nr::AssetPaths::Resolve("project.json"));
    } catch (...) {
        nr::ProjectSettings::Get().LoadDefaults();
    }
    // Set after the settings are loaded, so that neither the file nor the defaults decide the step
    // length.
    nr::Time::fixedDeltaTime = nr::Time::fixedUnscaledDeltaTime = kDt;
    auto world = std::make_unique<nr::World>();
    nr::World::SetCurrent(world.get());
    // The world owns the system; this plain pointer is only for reading the step count and must
    // not be used after world.reset().
    auto* physics = world->AddSystem(std::make_unique<nr::PhysicsSystem>());
    world->CreateObject("Road")->AddComponent<nr::MeshCollider>()->sharedMesh = MakeRoad();
    nr::GameObject* bike = world->CreateObject("Bike");
    bike->transform()->SetPosition({0, 1.2f, -20});
    // Full edge lengths; BulletStep's btBoxShape takes half of each. Size, mass, drag, frozen axis
    // and centre of mass here have to be changed together with their counterparts there.
    bike->AddComponent<nr::BoxCollider>()->size = {0.4f, 0.5f, 1.6f};
    auto* rb = bike->AddComponent<nr::Rigidbody>();
    rb->mass = 500;
    rb->angularDrag = 10;
    rb->constraints = nr::RigidbodyConstraints::FreezeRotationZ;
    rb->SetCenterOfMass({0, -0.6f, 0});
    nr::WheelCollider* wheels[2];
    for (int k = 0; k < 2; ++k) {
        nr::GameObject* o = world->CreateObject(k ? "Wheel_BWheelCollider" : "Wheel_FWheelCollider", bike->transform());
        o->transform()->SetLocalPosition({0, -0.5f, k ? -0.7f : 0.7f});
        // These wheel settings are repeated as the defaults of PlainWheel; changing them on one
        // side only would make the ratio compare two different vehicles.
        auto* w = wheels[k] = o->AddComponent<nr::WheelCollider>();
        w->radius = 0.3f;
        w->mass = 1000;
        w->suspensionDistance = 0.2f;
        w->suspensionSpring = {35000, 4000, 0.5f};
        w->forwardFriction = {0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
        w->sidewaysFriction = {0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    }
    auto* probes = bike->AddComponent<Probes>();
    wheels[0]->steerAngle = 8;  // circles inside the road
    // Two simulated seconds outside the timing, so that the drop onto the road is not measured.
    // The step count is read only afterwards and leaves these frames out.
    for (int i = 0; i < 100; ++i) world->Frame(kDt);
    int resets = 0;
    long long steps0 = physics->stepCount();
    for (auto _ : state) {
        float v = nr::Vector3::Dot(rb->velocity(), bike->transform()->forward());
        // Drives the rear wheel towards 8 m/s: at 4 m/s the formula gives 600 and is capped at
        // 400, at 7 m/s it gives 150, and from 8 m/s on it is 0, never a braking torque.
        wheels[1]->motorTorque = std::fmin(std::fmax(0.0f, (8.0f - v) * 150.0f), 400.0f);
        world->Frame(kDt);
        nr::Vector3 p = bike->transform()->position();
        // The road ends at 50 and 100 m from the centre, so the vehicle is put back 5 m before it
        // could drive off an edge.
        if (std::fabs(p.x) > 45 || std::fabs(p.z) > 95 || p.y < -5) {
            rb->SetPosition({0, 1.2f, -20});  // keeps the drive on the road however long it runs
            rb->SetRotation(nr::Quaternion::identity());
            rb->SetVelocity({});
            ++resets;
        }
    }
    benchmark::DoNotOptimize(probes->hits);
    state.counters["speed"] = rb->velocity().Magnitude();
    state.counters["resets"] = resets;
    // A value of 1 means each timed frame ran one fixed step, which the comparison with BulletStep
    // depends on.
    state.counters["stepsPerFrame"] = double(physics->stepCount() - steps0) / double(state.iterations());
    // The world is destroyed while it is still the current one; the pointer is cleared afterwards
    // so that it does not dangle.
    world.reset();
    nr::World::SetCurrent(nullptr);
}

// The same bodies, rays and tyre arithmetic on Bullet alone: a road mesh, a box body whose
// centre of mass sits below the box, two wheels on suspension rays (the game's WheelMath for the
// sprung weight, spring and damper, slips and friction curves, and the same six passes of tyre
// and spin impulses), the same drive torque, and the eight probes cast from the box centre.
// What it leaves out is the game's own bookkeeping, which is what the ratio measures: syncing
// components and transforms, contact events, the frame's phases.
class SkipBody : public btCollisionWorld::ClosestRayResultCallback {
public:
    // Closest-hit ray that ignores one object: a suspension ray must find the road and not the
    // vehicle it belongs to.
    SkipBody(const btVector3& from, const btVector3& to, const btCollisionObject* skip)
        : ClosestRayResultCallback(from, to), skip_(skip) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject) != skip_ &&
               ClosestRayResultCallback::needsCollision(proxy);
    }

private:
    const btCollisionObject* skip_;
};

// One wheel of the plain side. Only spin carries over as state from step to step; the fields under
// "Per step" are worked out again while the wheel touches the ground.
struct PlainWheel {
    btVector3 local;  // wheel centre in the body's frame (centre of mass at the origin)
    float steer = 0, torque = 0, spin = 0;
    float radius = 0.3f, mass = 1000, travel = 0.2f, damping = 0.25f;
    nr::JointSpring spring{35000, 4000, 0.5f};
    nr::WheelFrictionCurve forward{0.4f, 1.0f, 0.8f, 0.5f, 1.0f}, sideways{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    // Per step.
    bool grounded = false;
    btVector3 app, point, normal, fwd, side;
    // The load is a force, while the limits and the accumulated values are impulses over one step.
    float load = 0, limitLong = 0, limitLat = 0, accLong = 0, accLat = 0;
};

// Applies one step of suspension and tyre impulses to the body, and has to run before
// stepSimulation, which turns the changed velocities into motion. The loops are separate on
// purpose: both loads are found before either is applied, and the slips are read after the
// suspension has pushed.
void PlainWheelStep(btDiscreteDynamicsWorld& world, btRigidBody& body, PlainWheel (&wheels)[2], float dt) {
    const btTransform& t = body.getWorldTransform();
    btVector3 up = t.getBasis().getColumn(1);
    btVector3 g = world.getGravity();
    std::vector<nr::Vector2> pos;
    for (PlainWheel& w : wheels) pos.push_back({w.local.x(), w.local.z()});
    std::vector<float> shares = nr::WheelMath::SprungMasses(500, pos);
    // Bullet measures lever arms from the centre of mass, so these two helpers take world points
    // and subtract it.
    auto pointVelocity = [&](const btVector3& p) {
        return body.getVelocityInLocalPoint(p - body.getCenterOfMassPosition());
    };
    auto push = [&](const btVector3& impulse, const btVector3& p) {
        body.applyImpulse(impulse, p - body.getCenterOfMassPosition());
    };
    for (size_t k = 0; k < 2; ++k) {
        PlainWheel& w = wheels[k];
        // The friction totals start from zero each step, since their limits hold for one step's
        // impulse.
        w.accLong = w.accLat = 0;
        btVector3 top = t * w.local;
        btVector3 to = top - up * (w.travel + w.radius);
        SkipBody cb(top, to, &body);
        world.rayTest(top, to, cb);
        w.grounded = cb.hasHit();
        // A wheel in the air keeps its old load and limits, so the later loops must test grounded
        // before using them.
        if (!w.grounded) continue;
        float distance = cb.m_closestHitFraction * (w.travel + w.radius);
        // With 0.2 m travel and a 0.3 m radius the ray is 0.5 m long. A hit at fraction 0.8 is 0.4
        // m away: extension 0.1, compression 0.1. A hit at 0.5 gives -0.05, clamped to 0, which is
        // full compression.
        float extension = std::clamp(distance - w.radius, 0.0f, w.travel);
        float compression = w.travel - extension;
        w.point = cb.m_hitPointWorld;
        w.normal = cb.m_hitNormalWorld;
        w.app = top - up * (extension + w.radius);
        float closing = -pointVelocity(w.app).dot(up);
        // The mass the contact point seems to have along the up axis; the floor keeps the division
        // finite.
        float effMass = 1.0f / std::max(body.computeImpulseDenominator(w.app, up), 1e-6f);
        float weight = shares[k] * g.length();
        nr::JointSpring spring = w.spring;
        float damper = nr::WheelMath::ClampToStop(spring.damper * closing, closing, effMass, dt);
        // The damper force has been worked out above, so it is cleared in this local copy to keep
        // it from being counted twice. The outer maximum lets the suspension push but never pull.
        spring.damper = 0;
        float f = std::max(nr::WheelMath::SuspensionForce(spring, w.travel, compression, 0.0f, weight) + damper, 0.0f);
        // At the end of the travel the spring can give no more, so the load is raised to carry the
        // weight and stop the closing speed within one step. For 200 kg closing at 0.5 m/s that
        // adds 200 × 0.5 / 0.02 = 5000 N.
        if (extension <= 0.0f && closing > 0.0f) f = std::max(f, weight + closing * effMass / dt);
        w.load = f;
    }
    for (PlainWheel& w : wheels)
        if (w.grounded) push(up * (w.load * dt), w.app);
    // stepSimulation has yet to add gravity, so the tyre loops add one step of it to the contact
    // velocity and act against the slide it is about to cause.
    btVector3 bodyGravity = body.getGravity() * body.getLinearFactor();
    for (PlainWheel& w : wheels) {
        if (!w.grounded) continue;
        btVector3 steered = quatRotate(btQuaternion(up, w.steer * SIMD_RADS_PER_DEG), t.getBasis().getColumn(2));
        // Removes the part along the ground normal, so that the tyre pushes along the surface. If
        // almost nothing is left there is no direction to normalize, and the wheel counts as
        // airborne for the rest of the step.
        btVector3 fwd = steered - w.normal * steered.dot(w.normal);
        if (fwd.length2() < 1e-8f) {
            w.grounded = false;
            continue;
        }
        w.fwd = fwd.normalized();
        w.side = w.normal.cross(w.fwd);
        btVector3 v = pointVelocity(w.app) + bodyGravity * dt;
        float vLong = v.dot(w.fwd), vLat = v.dot(w.side);
        float slipF = nr::WheelMath::ForwardSlip(vLong, w.spin * w.radius);
        float slipS = nr::WheelMath::SidewaysSlip(vLat, vLong);
        // Friction coefficient times load is a force; times dt it becomes the largest impulse the
        // tyre may give in this step.
        w.limitLong = std::fabs(nr::WheelMath::FrictionCurve(w.forward, slipF)) * w.load * dt;
        w.limitLat = std::fabs(nr::WheelMath::FrictionCurve(w.sideways, slipS)) * w.load * dt;
    }
    for (PlainWheel& w : wheels) {
        float inertia = nr::WheelMath::WheelInertia(w.mass, w.radius);
        w.spin += w.torque / inertia * dt;
        // The factor stops at zero so that strong damping can halt the wheel but not reverse it.
        w.spin *= std::max(0.0f, 1.0f - w.damping * dt / inertia);
    }
    // Each impulse changes the velocity at the other contact too, so the wheels are solved in turn
    // several times to approach a common answer.
    for (int it = 0; it < 6; ++it)
        for (PlainWheel& w : wheels) {
            if (!w.grounded || w.load <= 0.0f) continue;
            float inertia = nr::WheelMath::WheelInertia(w.mass, w.radius);
            btVector3 v = pointVelocity(w.app) + bodyGravity * dt;
            // Road speed minus tyre surface speed: positive when the wheel turns too slowly, which
            // gives a backward impulse on the body and speeds the wheel up.
            float u = v.dot(w.fwd) - w.spin * w.radius;
            float denom = body.computeImpulseDenominator(w.app, w.fwd) + w.radius * w.radius / inertia;
            // The clamp is on the step's total, not on this pass's share, so a later pass can take
            // back what an earlier one gave. With a limit of 10 and a total of 8, a wish for 5
            // more applies only 2.
            float next = std::clamp(w.accLong - u / denom, -w.limitLong, w.limitLong);
            float dl = next - w.accLong;
            w.accLong = next;
            push(w.fwd * dl, w.app);
            w.spin -= dl * w.radius / inertia;
            // Read again because the push along the tyre has just changed the velocity that the
            // sideways part has to cancel.
            v = pointVelocity(w.app) + bodyGravity * dt;
            denom = body.computeImpulseDenominator(w.app, w.side);
            next = std::clamp(w.accLat - v.dot(w.side) / denom, -w.limitLat, w.limitLat);
            dl = next - w.accLat;
            w.accLat = next;
            push(w.side * dl, w.app);
        }
}

void BulletStep(benchmark::State& state) {
    auto road = MakeRoad();
    std::vector<btScalar> verts;
    for (auto& v : road->vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    std::vector<int> idx(road->indices.begin(), road->indices.end());
    // Bullet keeps pointers into these arrays instead of copying them, so verts and idx must
    // outlive the road shape.
    btTriangleIndexVertexArray array(static_cast<int>(idx.size() / 3), idx.data(), 3 * sizeof(int),
                                     static_cast<int>(road->vertices.size()), verts.data(), 3 * sizeof(btScalar));
    btBvhTriangleMeshShape roadShape(&array, true);
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    btCollisionObject roadObject;
    roadObject.setCollisionShape(&roadShape);
    world.addCollisionObject(&roadObject);

    // The box's centre 0.6 m above the centre of mass, as the game's SetCenterOfMass gives.
    const btVector3 boxCentre(0, 0.6f, 0);
    btBoxShape box(btVector3(0.2f, 0.25f, 0.8f));
    btCompoundShape compound;
    btTransform shift;
    shift.setIdentity();
    shift.setOrigin(boxCentre);
    compound.addChildShape(shift, &box);
    btVector3 inertia;
    compound.calculateLocalInertia(500, inertia);
    btTransform start;
    start.setIdentity();
    // This is the centre of mass; with the box 0.6 m above it, the box centre starts at 1.2 m as
    // in GameStep.
    start.setOrigin(btVector3(0, 0.6f, -20));
    btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(500, nullptr, &compound, inertia));
    body.setWorldTransform(start);
    // A body that fell asleep would make its steps cheaper and spoil the comparison.
    body.setActivationState(DISABLE_DEACTIVATION);
    // As the game's bodies: no gyroscopic term (a frozen axis has zero inverse inertia), the
    // default material's friction.
    body.setFlags(body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    body.setFriction(0.6f);
    roadObject.setFriction(0.6f);
    btVector3 inv = body.getInvInertiaDiagLocal();
    // Zero inverse inertia means no torque can start a spin about this axis; the world-space
    // tensor has to be refreshed afterwards.
    inv.setZ(0);  // rotation about Z frozen
    body.setInvInertiaDiagLocal(inv);
    body.updateInertiaTensor();
    world.addRigidBody(&body);

    PlainWheel wheels[2];
    wheels[0].local = btVector3(0, 0.1f, 0.7f);  // the game's wheel objects, 0.5 m below the box centre
    wheels[1].local = btVector3(0, 0.1f, -0.7f);
    wheels[0].steer = 8;
    int hits = 0, resets = 0;
    // One full step, used for settling and for timing alike: torque, drag, wheel impulses,
    // Bullet's own step, spin limits, probes, bounds check.
    auto step = [&] {
        float v = body.getLinearVelocity().dot(body.getWorldTransform().getBasis().getColumn(2));
        wheels[1].torque = std::fmin(std::fmax(0.0f, (8.0f - v) * 150.0f), 400.0f);
        body.setAngularVelocity(body.getAngularVelocity() / (1.0f + 10.0f * kDt));  // angular drag 10
        PlainWheelStep(world, body, wheels, kDt);
        // With zero substeps allowed Bullet takes a single step of exactly kDt and keeps no time
        // remainder.
        world.stepSimulation(kDt, 0, kDt);
        // The frozen roll and the spin limit, as the game applies them after each step.
        const btMatrix3x3& basis = body.getWorldTransform().getBasis();
        // Z is frozen in the body's own frame, so the spin is turned into that frame, cleared
        // there and turned back. The limit is 7 rad/s: a spin of 10 is scaled by 0.7 and keeps its
        // axis.
        btVector3 w = basis.transpose() * body.getAngularVelocity();
        w.setZ(0);
        w = basis * w;
        if (w.length2() > 49.0f) w *= 7.0f / w.length();
        body.setAngularVelocity(w);
        btVector3 from = body.getWorldTransform() * boxCentre;
        for (const nr::Vector3& d : kProbes) {
            // The probe directions are not unit vectors; normalizing them makes each ray 10 m
            // long.
            btVector3 dir = btVector3(d.x, d.y, d.z).normalized();
            btVector3 to = from + dir * 10.0f;
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
        btVector3 p = body.getWorldTransform() * boxCentre;
        if (std::fabs(p.x()) > 45 || std::fabs(p.z()) > 95 || p.y() < -5) {
            body.setWorldTransform(start);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            ++resets;
        }
    };
    for (int i = 0; i < 100; ++i) step();  // settles on its wheels, as the game side does
    for (auto _ : state) step();
    benchmark::DoNotOptimize(hits);
    state.counters["speed"] = body.getLinearVelocity().length();
    state.counters["resets"] = resets;
    // The body and the road object were declared after the world and are destroyed before it, so
    // they must leave it first.
    world.removeRigidBody(&body);
    world.removeCollisionObject(&roadObject);
}

BENCHMARK(GameStep);
BENCHMARK(BulletStep);

// Keeps the console output and remembers each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerStep;
    // Failed runs and aggregates such as means are not stored; with repetitions the last one
    // stands. The time comes in the run's own unit and is brought to nanoseconds: 25 µs is 25 /
    // 1e6 × 1e9 = 25000.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                nsPerStep[r.benchmark_name()] =
                    r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9;
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto& t = reporter.nsPerStep;
    // A filtered or failed benchmark leaves no entry. The counts are tested first because looking
    // up a missing name with [] would insert a zero.
    if (!t.count("GameStep") || !t.count("BulletStep") || t["BulletStep"] <= 0) {
        std::printf("bench physics: ratio n/a (GameStep and BulletStep were not both run)\n");
        return 0;
    }
    std::printf("game fixed step %.1f us, plain Bullet step %.1f us\n", t["GameStep"] / 1000, t["BulletStep"] / 1000);
    std::printf(
        "bench physics: ratio %.2f (game fixed step ÷ plain Bullet step, same rays from the same origins and the "
        "same tyre arithmetic; goal <= 1.5)\n",
        t["GameStep"] / t["BulletStep"]);
    return 0;
}
