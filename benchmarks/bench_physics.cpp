// Fixed-step cost of the game's physics against plain Bullet doing the same work: one
// two-wheeled vehicle on a 10,000-triangle road with two suspension rays and eight probe rays
// per step.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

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

namespace {

constexpr float kDt = 0.02f;
constexpr int kQuadsX = 50, kQuadsZ = 100;  // 10,000 triangles over 100 m × 200 m
constexpr float kCell = 2.0f;

float RoadHeight(float x, float z) { return 0.3f * std::sin(x * 0.05f) * std::cos(z * 0.03f); }

std::shared_ptr<nr::PhysicsMesh> MakeRoad() {
    auto mesh = std::make_shared<nr::PhysicsMesh>();
    for (int j = 0; j <= kQuadsZ; ++j)
        for (int i = 0; i <= kQuadsX; ++i) {
            float x = (i - kQuadsX / 2) * kCell, z = (j - kQuadsZ / 2) * kCell;
            mesh->vertices.push_back({x, RoadHeight(x, z), z});
        }
    for (int j = 0; j < kQuadsZ; ++j)
        for (int i = 0; i < kQuadsX; ++i) {
            uint32_t a = j * (kQuadsX + 1) + i, b = a + 1, c = a + kQuadsX + 1, d = c + 1;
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
    int hits = 0;
    void FixedUpdate() override {
        nr::Vector3 from = transform()->position();
        for (const nr::Vector3& d : kProbes) {
            nr::RaycastHit hit;
            hits += nr::Physics::Raycast(from, d, hit, 10.0f);
        }
    }
};

void GameStep(benchmark::State& state) {
    nr::StaticReset::ResetAll();
    try {
        nr::ProjectSettings::Get().Load(nr::AssetPaths::Resolve("project.json"));
    } catch (...) {
        nr::ProjectSettings::Get().LoadDefaults();
    }
    nr::Time::fixedDeltaTime = nr::Time::fixedUnscaledDeltaTime = kDt;
    auto world = std::make_unique<nr::World>();
    nr::World::SetCurrent(world.get());
    auto* physics = world->AddSystem(std::make_unique<nr::PhysicsSystem>());
    world->CreateObject("Road")->AddComponent<nr::MeshCollider>()->sharedMesh = MakeRoad();
    nr::GameObject* bike = world->CreateObject("Bike");
    bike->transform()->SetPosition({0, 1.2f, -20});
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
    for (int i = 0; i < 100; ++i) world->Frame(kDt);
    int resets = 0;
    long long steps0 = physics->stepCount();
    for (auto _ : state) {
        float v = nr::Vector3::Dot(rb->velocity(), bike->transform()->forward());
        wheels[1]->motorTorque = std::fmin(std::fmax(0.0f, (8.0f - v) * 150.0f), 400.0f);
        world->Frame(kDt);
        nr::Vector3 p = bike->transform()->position();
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
    state.counters["stepsPerFrame"] = double(physics->stepCount() - steps0) / double(state.iterations());
    world.reset();
    nr::World::SetCurrent(nullptr);
}

// The same bodies and rays on Bullet alone: a road mesh, a box body on two spring rays, and
// eight probe rays per step.
void BulletStep(benchmark::State& state) {
    auto road = MakeRoad();
    std::vector<btScalar> verts;
    for (auto& v : road->vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    std::vector<int> idx(road->indices.begin(), road->indices.end());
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

    btBoxShape box(btVector3(0.2f, 0.25f, 0.8f));
    btCompoundShape compound;
    btTransform shift;
    shift.setIdentity();
    shift.setOrigin(btVector3(0, 0.6f, 0));
    compound.addChildShape(shift, &box);
    btVector3 inertia;
    compound.calculateLocalInertia(500, inertia);
    btTransform start;
    start.setIdentity();
    start.setOrigin(btVector3(0, 0.6f, -20));
    btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(500, nullptr, &compound, inertia));
    body.setWorldTransform(start);
    body.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&body);

    float angle = 0;
    int hits = 0;
    auto ray = [&](const btVector3& from, const btVector3& to) {
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        world.rayTest(from, to, cb);
        return cb;
    };
    for (auto _ : state) {
        // Two suspension rays with a spring and damper; a velocity along a circle stands in
        // for the tyres.
        const btTransform& t = body.getWorldTransform();
        btVector3 up = t.getBasis().getColumn(1);
        for (float z : {0.7f, -0.7f}) {
            btVector3 top = t * btVector3(0, 0.1f, z);
            auto cb = ray(top, top - up * 0.5f);
            if (cb.hasHit()) {
                float compression = 0.5f - cb.m_closestHitFraction * 0.5f;
                btVector3 rel = top - body.getCenterOfMassPosition();
                float closing = -body.getVelocityInLocalPoint(rel).dot(up);
                body.applyImpulse(up * ((2452.5f + 35000 * (compression - 0.1f) + 4000 * closing) * kDt), rel);
            }
        }
        angle += 0.4f * kDt;
        btVector3 v = body.getLinearVelocity();
        body.setLinearVelocity(btVector3(8 * std::cos(angle), v.y(), 8 * std::sin(angle)));
        world.stepSimulation(kDt, 0, kDt);
        btVector3 from = body.getCenterOfMassPosition();
        for (const nr::Vector3& d : kProbes) {
            btVector3 dir = btVector3(d.x, d.y, d.z).normalized();
            hits += ray(from, from + dir * 10.0f).hasHit();
        }
    }
    benchmark::DoNotOptimize(hits);
    world.removeRigidBody(&body);
    world.removeCollisionObject(&roadObject);
}

BENCHMARK(GameStep);
BENCHMARK(BulletStep);

// Keeps the console output and remembers each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerStep;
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
    if (!t.count("GameStep") || !t.count("BulletStep") || t["BulletStep"] <= 0) {
        std::printf("bench physics: ratio n/a (GameStep and BulletStep were not both run)\n");
        return 0;
    }
    std::printf("game fixed step %.1f us, plain Bullet step %.1f us\n", t["GameStep"] / 1000, t["BulletStep"] / 1000);
    std::printf("bench physics: ratio %.2f (game fixed step ÷ plain Bullet step)\n", t["GameStep"] / t["BulletStep"]);
    return 0;
}
