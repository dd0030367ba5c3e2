#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bike/BikeAnimation.h"
#include "bike/BikeControl.h"
#include "career/IsGrounded.h"
#include "career/carReset.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

enum class Faller { Crate, Bike, ThrownRider };

// A reset volume (a trigger, or a solid slab) with the respawn service, the player's bike (body
// and a wheel collider) and one thing dropped onto the volume; returns how many respawns that
// gave and whether the bike was put back on the respawn point.
struct Drop {
    int respawns = 0;
    bool bikeMoved = false;
};

Drop DropOnto(Faller what, bool trigger) {
    test::TestWorld tw(1.0f / 60.0f);
    GameObject* point = tw->CreateObject("RespawnPoint");
    point->transform()->SetPosition({40.0f, 5.0f, 0.0f});
    auto* reset = tw->CreateObject("GameManager")->AddComponent<carReset>();
    reset->closestTransform = point->transform();

    GameObject* volume = tw->CreateObject(trigger ? "Water" : "Ground");
    auto* box = volume->AddComponent<BoxCollider>();
    box->size = {10.0f, 2.0f, 10.0f};
    box->isTrigger = trigger;
    volume->AddComponent<IsGrounded>()->GameManager = reset;

    // The bike waits well off to the side unless it is what falls.
    GameObject* bike = tw->CreateObject("Bike");
    bike->SetActive(false);
    bike->AddComponent<BikeControl>()->enabled = false;  // the body is what counts here
    bike->AddComponent<Rigidbody>()->mass = 300.0f;
    bike->AddComponent<BoxCollider>()->size = {0.4f, 0.8f, 1.8f};
    GameObject* wheel = tw->CreateObject("Wheel", bike->transform());
    wheel->transform()->SetLocalPosition({0.0f, -0.5f, 0.8f});
    wheel->AddComponent<SphereCollider>()->radius = 0.35f;
    bike->transform()->SetPosition(what == Faller::Bike ? Vector3{0.0f, 3.0f, 0.0f} : Vector3{-30.0f, 3.0f, 0.0f});
    bike->GetComponent<Rigidbody>()->useGravity = what == Faller::Bike;
    bike->SetActive(true);
    reset->car = bike->transform();

    if (what == Faller::Crate) {
        GameObject* crate = tw->CreateObject("Crate");
        crate->transform()->SetPosition({1.0f, 3.0f, 0.0f});
        crate->AddComponent<Rigidbody>()->mass = 20.0f;
        crate->AddComponent<BoxCollider>();
    } else if (what == Faller::ThrownRider) {
        // A rider thrown clear in a crash: no longer under the bike, a ragdoll of its own.
        GameObject* rider = tw->CreateObject("Rider");
        rider->SetActive(false);
        auto* anim = rider->AddComponent<BikeAnimation>();
        anim->enabled = false;
        anim->BikeScript = bike->GetComponent<BikeControl>();
        GameObject* hips = tw->CreateObject("Hips", rider->transform());
        hips->AddComponent<Rigidbody>()->mass = 15.0f;
        hips->AddComponent<SphereCollider>()->radius = 0.2f;
        rider->transform()->SetPosition({-1.0f, 3.0f, 0.0f});
        rider->SetActive(true);
    }

    Drop d;
    reset->CarResetEvent.AddListener([&d] { ++d.respawns; });
    tw.Run(2.0);
    // Put back over the respawn point (with nothing under it there, it falls on from it).
    d.bikeMoved = std::fabs(bike->transform()->position().x - point->transform()->position().x) < 0.5f;
    return d;
}

TEST(ResetVolume, OnlyThePlayersBikeAndRiderRespawnTheBike) {
    struct Case {
        const char* name;
        Faller what;
        int respawns;
    };
    const Case cases[] = {
        {"a crate knocked in", Faller::Crate, 0},
        {"the bike, body and wheel", Faller::Bike, 1},
        {"the rider thrown clear", Faller::ThrownRider, 1},
    };
    for (bool trigger : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (trigger ? " into the water" : " onto the ground"));
            const Drop d = DropOnto(c.what, trigger);
            EXPECT_EQ(d.respawns, c.respawns);
            // The bike is put back only when it or its rider fell: a crate leaves it where it is.
            EXPECT_EQ(d.bikeMoved, c.respawns > 0);
        }
    }
}

}  // namespace
}  // namespace nr
