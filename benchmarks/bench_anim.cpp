// Cost of animating riders against the cost of the bike they ride, on the test ground (HUD off):
// one world in three conditions, measured in interleaved rounds so that the load of a shared
// machine falls on all three alike —
//   ground: the bike switched off;
//   bike:   the career bike riding, without a rider;
//   riders: the bike with its rider and 19 more side by side on it (20 riders, each with its
//           controller, blend, limb IK and ragdoll bones following).
// Per rider = (riders - bike) / 20; one bike = bike - ground (its fixed step, one per 1/60 s
// frame, and its per-frame work). Thread CPU time, medians over the rounds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchKit.h"
#include "bike/BikeAnimation.h"
#include "bike/BikeControl.h"
#include "platform/object/GameObject.h"
#include "platform/object/TemplateRef.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kRiders = 20;
constexpr int kRounds = 40;
constexpr int kFramesPerRound = 60;

struct Ground : nr::bench::GameWorld {
    nr::BikeControl* bike = nullptr;
    nr::Rigidbody* body = nullptr;
    std::vector<nr::GameObject*> riders;
    long frame = 0;

    Ground() : GameWorld("test-ground", kDt) {
        if (nr::GameObject* hud = nr::GameObject::Find("Canvas")) hud->SetActive(false);
        bike = world->FindObjectOfType<nr::BikeControl>();
        body = bike->GetComponent<nr::Rigidbody>();
        nr::BikeAnimation* first = world->FindObjectOfType<nr::BikeAnimation>();
        nr::GameObject* rider = first->gameObject();
        riders.push_back(rider);
        // Side by side on the bike, each with grips and pegs of its own, so the riders do not
        // share one place (as they would never do on twenty bikes).
        for (int i = 1; i < kRiders; ++i) {
            nr::Vector3 side(1.2f * static_cast<float>(i), 0.0f, 0.0f);
            nr::GameObject* r = world->Instantiate(nr::TemplateRef{"riders/rider" + std::to_string(i % 6)},
                                                   rider->transform()->parent());
            r->transform()->SetLocalPosition(rider->transform()->localPosition() + side);
            auto* anim = r->GetComponent<nr::BikeAnimation>();
            anim->myPosition = r->transform()->localPosition();
            auto copy = [&](const nr::Ref<nr::GameObject>& point) {
                nr::Transform* pt = point->transform();
                nr::GameObject* c = world->CreateObject(point->name, pt->parent());
                c->transform()->SetLocalPosition(pt->localPosition() + side);
                return nr::Ref<nr::GameObject>(c);
            };
            anim->IKPoints.rightHand = copy(first->IKPoints.rightHand);
            anim->IKPoints.leftHand = copy(first->IKPoints.leftHand);
            anim->IKPoints.rightFoot = copy(first->IKPoints.rightFoot);
            anim->IKPoints.leftFoot = copy(first->IKPoints.leftFoot);
            riders.push_back(r);
        }
        Run(120);
    }
    // Switching the bike off and on keeps its motion, so every bike round rides on.
    void Set(bool bikeOn, bool ridersOn) {
        if (!bikeOn && bike->gameObject()->activeSelf()) {
            velocity = body->velocity();
            spin = body->angularVelocity();
        }
        bool wasOff = !bike->gameObject()->activeSelf();
        bike->gameObject()->SetActive(bikeOn);
        for (nr::GameObject* r : riders) r->SetActive(ridersOn);
        if (bikeOn && wasOff) {
            nr::Physics::SyncTransforms();
            body->SetVelocity(velocity);
            body->SetAngularVelocity(spin);
        }
    }
    nr::Vector3 velocity, spin;
    // Throttle and a slow weave, so the riders lean and tuck; back to the start before the end.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            bike->accelFwd = 1.0f;
            bike->steerAmount = std::sin(static_cast<float>(frame++) * 0.01f) * 0.6f;
            if (body->position().z > 2500.0f || std::fabs(body->position().x) > 25.0f) {
                body->SetPosition({0, 0.92f, 0});
                body->SetRotation(nr::Quaternion::identity());
                body->SetVelocity({});
            }
            world->Frame(kDt);
        }
    }
};

double gPerRider = 0, gOneBike = 0;

void Interleaved(benchmark::State& state) {
    for (auto _ : state) {
        Ground g;
        // Ground, bike, riders; each settles its switch for 5 frames before the timed ones.
        std::vector<double> m = nr::bench::InterleavedMedians(
            kRounds, 3,
            [&](int c) {
                g.Set(c >= 1, c == 2);
                g.Run(5);
            },
            [&](int) { g.Run(kFramesPerRound); });
        double mg = m[0] / kFramesPerRound, mb = m[1] / kFramesPerRound, mr = m[2] / kFramesPerRound;
        gPerRider = (mr - mb) / kRiders;
        gOneBike = mb - mg;
        state.counters["ground_us"] = mg * 1e6;
        state.counters["bike_us"] = mb * 1e6;
        state.counters["riders_us"] = mr * 1e6;
        state.counters["perRider_us"] = gPerRider * 1e6;
        state.counters["oneBike_us"] = gOneBike * 1e6;
    }
}
BENCHMARK(Interleaved)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gOneBike <= 0) {
        std::printf("bench anim: ratio n/a (the bike's cost did not show above the ground's)\n");
        return 0;
    }
    std::printf("per frame: per rider %.2f us, one bike %.2f us\n", gPerRider * 1e6, gOneBike * 1e6);
    std::printf("bench anim: ratio %.3f (rider animated with IK per frame ÷ one bike's fixed step)\n",
                gPerRider / gOneBike);
    return 0;
}
