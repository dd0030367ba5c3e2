#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bike/BikeCameraInifiniteMode.h"
#include "bike/BikeControlInfiniteMode.h"
#include "bike/BikerAnimationInfiniteMode.h"
#include "highway/CarIndicator.h"
#include "highway/InfiniteBoostControl.h"
#include "highway/InfiniteModeGameController.h"
#include "highway/OvertakeController.h"
#include "highway/TrafficCarMovement.h"
#include "highway/TransitionTriggerController.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/Random.h"
#include "platform/object/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/PostProcessing.h"
#include "testkit/TestWorld.h"
#include "HighwayRig.h"

namespace nr {
namespace {

// One traffic car (the stand-in template) on an empty piece of world: no road, no camera, so
// nothing but what a test puts beside it meets its probes and it is never removed.
class TrafficCar : public ::testing::Test {
protected:
    TrafficCarMovement* Spawn(float z, float speed = 0.0f) {
        Random::InitState(7);
        GameObject* go =
            tw->Instantiate(TemplateRef{"cars/saloon"}, {0.0f, 0.0f, z}, Quaternion::Euler(0.0f, -90.0f, 0.0f));
        car = go ? go->GetComponent<TrafficCarMovement>() : nullptr;
        if (car) car->speed = car->CarOriginalSpeed = speed;
        return car;
    }
    // A box 1 m across (a car when tagged so) at a world point.
    GameObject* Block(const Vector3& at, const char* tag = "TrafficCar", Vector3 size = {1.0f, 1.4f, 1.0f}) {
        GameObject* go = tw->CreateObject("Blocker");
        go->tag = tag;
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->size = size;
        Physics::SyncTransforms();
        return go;
    }
    bool Lit(const Ref<GameObject>& lamp) const { return lamp && lamp->activeInHierarchy(); }
    float Z() const { return car->transform()->position().z; }
    // Steps until the next lane change begins; the number of steps, or −1.
    int UntilChangeStarts(int limit = 400) {
        for (int n = 1; n <= limit; ++n) {
            tw.Step();
            if (car->ChangingLane) return n;
        }
        return -1;
    }

    test::TestWorld tw{1.0f / 60.0f};
    TrafficCarMovement* car = nullptr;
};

TEST_F(TrafficCar, WeavesBetweenItsTwoLanesWithTheIndicatorOfEachSide) {
    struct Case {
        float spawnZ;
        float first, second;  // lane reached by the first and the second change
    };
    for (Case c : {Case{6.0f, 2.0f, 6.0f}, Case{-6.0f, -6.0f, -2.0f}}) {
        SCOPED_TRACE("spawned at z = " + std::to_string(c.spawnZ));
        ASSERT_NE(Spawn(c.spawnZ), nullptr);
        // 3.5 s of cruising (210 steps of 1/60 s), then the first change, always a left one.
        int cruise = UntilChangeStarts();
        EXPECT_NEAR(cruise, 211, 2);
        EXPECT_TRUE(car->TurningLeft);
        EXPECT_TRUE(Lit(car->LeftIndicator));
        EXPECT_FALSE(Lit(car->RightIndicator));
        // The left lamp goes dark on the change's 181st step; the change lasts LaneTimer / 0.01 steps.
        int steps = 1, dark = -1;
        while (car->ChangingLane && steps < 600) {
            tw.Step();
            ++steps;
            if (dark < 0 && !Lit(car->LeftIndicator)) dark = steps;
        }
        EXPECT_EQ(dark, 181);
        EXPECT_NEAR(steps, car->LaneTimer / 0.01f, 2.0f);
        EXPECT_NEAR(Z(), c.first, 0.01f);
        EXPECT_FALSE(Lit(car->LeftIndicator));
        // 3.5 s later it goes the other way with the right lamp.
        EXPECT_NEAR(UntilChangeStarts(), 211, 2);
        EXPECT_FALSE(car->TurningLeft);
        EXPECT_TRUE(Lit(car->RightIndicator));
        EXPECT_FALSE(Lit(car->LeftIndicator));
        tw.Step(static_cast<int>(car->LaneTimer / 0.01f) - 5);
        EXPECT_NEAR(Z(), c.second, 0.01f);
        Object::Destroy(car->gameObject());
        tw.Step();
    }
}

TEST_F(TrafficCar, LampsBlinkEveryFifthOfASecondWhileSwitchedOn) {
    ASSERT_NE(Spawn(6.0f), nullptr);
    auto* lamp = car->LeftIndicator->GetComponent<CarIndicator>();
    ASSERT_NE(lamp, nullptr);
    car->LeftIndicator->SetActive(true);
    std::string seen;
    for (int i = 0; i < 48; ++i) {  // 0.8 s, sampled every 0.1 s
        if (i % 6 == 0) seen += lamp->lit() ? '#' : '.';
        tw.Step();
    }
    EXPECT_EQ(seen, "##..##..");
}

// A car beside the car on its turning side refuses the lane change before it starts, or stops
// it between lanes once running; anything that is not a car does not.
TEST_F(TrafficCar, SideProbesRefuseOrStopALaneChangeOnlyForCars) {
    struct Case {
        const char* what;
        const char* tag;
        int placeAfter;  // steps into the change (0: before it starts)
        bool stops;
    };
    for (Case c : {Case{"car beside at the start", "TrafficCar", 0, true},
                   Case{"car beside during the change", "TrafficCar", 40, true},
                   Case{"wall beside at the start", "Untagged", 0, false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Spawn(6.0f), nullptr);
        GameObject* blocker = nullptr;
        float held = 6.0f;
        if (c.placeAfter == 0) {
            blocker = Block({0.0f, 0.7f, 2.5f}, c.tag);
            // The clock runs out after 3.5 s: a refused change ends in the same step it starts.
            tw.Step(215);
            EXPECT_EQ(car->ChangingLane || Z() < 5.9f, !c.stops);
        } else {
            ASSERT_GT(UntilChangeStarts(), 0);
            tw.Step(c.placeAfter);
            blocker = Block({0.0f, 0.7f, Z() - 3.0f}, c.tag);
            held = Z();
            tw.Step(1 + car->probeEvery);  // the probes' next look, then the lane-change step
            EXPECT_EQ(car->ChangingLane, !c.stops);
            EXPECT_LT(held, 5.0f) << "stopped between lanes";
        }
        if (c.stops) {
            // It keeps its place across the road, between lanes if it was moving, for the 3.5 s
            // until the next try, which goes the other way with its own lamp.
            tw.Step(150);
            EXPECT_NEAR(Z(), held, 0.05f);
            EXPECT_LT(car->LaneChangeTime, 3.5f);
            Object::Destroy(blocker);
            ASSERT_GT(UntilChangeStarts(), 0);
            EXPECT_FALSE(car->TurningLeft);
            EXPECT_TRUE(Lit(car->RightIndicator));
            EXPECT_FALSE(Lit(car->LeftIndicator));
            tw.Step(400);
            EXPECT_NEAR(Z(), 6.0f, 0.05f);
        } else {
            tw.Step(400);
            EXPECT_NEAR(Z(), 2.0f, 0.05f);
            Object::Destroy(blocker);
        }
        Object::Destroy(car->gameObject());
        tw.Step();
    }
}

// Whatever a front or the rear probe finds halves the car's speed; once they have been clear for
// a moment it speeds back up to its own speed, and the next thing they find halves it again.
TEST_F(TrafficCar, FrontAndRearProbesHalveTheSpeedUntilTheWayIsClear) {
    struct Case {
        const char* what;
        Vector3 offset;  // from the car, world (the car drives along −X, turning left to −Z)
        const char* tag;
        bool halves;
    };
    for (Case c : {Case{"car ahead on the front probe", {-3.2f, 0.7f, 1.6f}, "TrafficCar", true},
                   Case{"wall ahead on the front probe", {-3.2f, 0.7f, 1.6f}, "Untagged", true},
                   Case{"car close behind", {3.6f, 0.7f, 0.0f}, "TrafficCar", true},
                   Case{"rider close behind", {3.6f, 0.7f, 0.0f}, "Player", true},
                   Case{"car beside", {0.0f, 0.7f, -3.2f}, "TrafficCar", false},
                   Case{"open road", {0.0f, 0.7f, 40.0f}, "Untagged", false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Spawn(6.0f, 0.0f), nullptr);
        car->CarOriginalSpeed = 20.0f;
        car->speed = 20.0f;
        tw.Step();  // the first step turns its probes to the left
        ASSERT_TRUE(car->TurningLeft);
        // The thing is put beside the car where it stands, on the side its probes look to (the
        // offsets are for a left turn), and the car held there for the two steps in which its
        // probes look once.
        auto meet = [&] {
            const Vector3 at = car->transform()->position();
            Vector3 offset = c.offset;
            if (!car->TurningLeft) offset.z = -offset.z;
            GameObject* thing = Block(at + offset, c.tag);
            for (int i = 0; i < car->probeEvery; ++i) {
                tw.Step();
                car->transform()->SetPosition(at);
            }
            const float seen = car->speed;
            Object::Destroy(thing);
            return seen;
        };
        EXPECT_FLOAT_EQ(meet(), c.halves ? 10.0f : 20.0f);
        tw.Step(30);
        EXPECT_FLOAT_EQ(car->speed, c.halves ? 10.0f : 20.0f) << "half a second after, still held back";
        // Clear for a second, then back up to its own speed at a car's pace, not in one step.
        tw.Step(40);
        if (c.halves) {
            EXPECT_GT(car->speed, 10.0f);
            EXPECT_LT(car->speed, 12.0f);
        }
        tw.Step(240);
        EXPECT_FLOAT_EQ(car->speed, 20.0f) << "back to its own speed";
        EXPECT_FLOAT_EQ(meet(), c.halves ? 10.0f : 20.0f) << "met again";
        Object::Destroy(car->gameObject());
        tw.Step();
    }
}

// The side probes of the turning side: beside the car, ahead across its nose, and behind on the
// side it is turning to (a car coming up in the lane it would move into). Each look reports
// what is there now, so a car that has gone no longer holds the next change back.
TEST_F(TrafficCar, SideProbesSeeTheTurningSideAsItIsNow) {
    struct Case {
        const char* what;
        Vector3 offset;  // from the car for a left turn (to −Z); mirrored for a right one
        bool refuses;
    };
    for (bool left : {true, false}) {
        for (Case c : {Case{"car beside", {0.0f, 0.7f, -3.2f}, true},
                       Case{"car ahead across the nose", {-3.2f, 0.7f, 1.6f}, true},
                       Case{"car coming up behind on that side", {2.5f, 0.7f, -3.5f}, true},
                       Case{"car behind on the other side", {2.5f, 0.7f, 3.5f}, false},
                       Case{"car beside on the other side", {0.0f, 0.7f, 3.2f}, false}}) {
            SCOPED_TRACE(std::string(left ? "turning left, " : "turning right, ") + c.what);
            ASSERT_NE(Spawn(-2.0f), nullptr);
            tw.Step();
            car->RandomIndex = left ? 1 : 0;
            car->TurningLeft = left;
            Vector3 offset = c.offset;
            if (!left) offset.z = -offset.z;
            GameObject* other = Block(car->transform()->position() + offset);
            tw.Step();
            EXPECT_EQ(car->CanMoveSideways, !c.refuses);
            Object::Destroy(other);
            tw.Step(2);
            EXPECT_TRUE(car->CanMoveSideways) << "the way is clear again";
            const TrafficRayCastClass& seen = left ? car->LeftTrafficRayCastClass : car->RightTrafficRayCastClass;
            EXPECT_FALSE(seen.Front || seen.Middle || seen.Back);
            Object::Destroy(car->gameObject());
            tw.Step();
        }
    }
}

// --- on the highway -------------------------------------------------------------------------------

// Scene 4 past its intro, with the rider on the road and none of the scene's own traffic.
class TrafficOnTheHighway : public test::HighwayRig {
protected:
    void SetUp() override {
        HighwayRig::SetUp();
        if (HasFatalFailure()) return;
        Ride();
        if (HasFatalFailure()) return;
        oc = ctl->Player->GetComponentInChildren<OvertakeController>();
        ASSERT_NE(oc, nullptr);
        ClearTraffic();
        tw.Step();
    }
    void ClearTraffic() {
        for (TrafficCarMovement* c : tw->FindObjectsOfType<TrafficCarMovement>()) Object::Destroy(c->gameObject());
    }
    // A car standing still `ahead` metres in front of the bike (negative: behind), in lane z.
    TrafficCarMovement* Park(float ahead, float z) {
        Vector3 p = bike->transform()->position();
        GameObject* go = tw->Instantiate(TemplateRef{"cars/hatchback"}, {p.x - ahead, 0.0f, z},
                                         Quaternion::Euler(0.0f, -90.0f, 0.0f));
        auto* m = go ? go->GetComponent<TrafficCarMovement>() : nullptr;
        if (m) {
            m->speed = m->CarOriginalSpeed = 0.0f;
            m->LaneChangeTime = -1000.0f;
        }
        return m;
    }
    // Holds the bike where it is (the tests here look at the cars, not the ride).
    void Hold() { bike->bikeSetting.LimitForwardSpeed = 0.0f; }

    OvertakeController* oc = nullptr;
};

// A car out of the camera's view goes one second later, not before; not while the rider is down
// or the camera looks from view 3; and not when it comes back into view within the second.
TEST_F(TrafficOnTheHighway, UnseenCarsGoAfterOneSecond) {
    Hold();
    struct Case {
        const char* what;
        bool crashed;
        int view;
        int backInViewAfter;  // steps out of view before it is moved in front again (0: never)
        bool removed;
    };
    for (Case c :
         {Case{"behind the camera", false, 0, 0, true}, Case{"camera in view 3", false, 3, 0, false},
          Case{"back in view within the second", false, 0, 30, false}, Case{"rider down", true, 0, 0, false}}) {
        SCOPED_TRACE(c.what);
        cam->Switch = c.view;
        if (c.crashed) {
            // Down for as long as the case runs: the rider's recovery and the camera's crash
            // sweep are held back.
            ctl->Player->GetComponentInChildren<BikerAnimationInfiniteMode>(true)->enabled = false;
            cam->enabled = false;
        }
        TrafficCarMovement* car = Park(-30.0f, -6.0f);
        ASSERT_NE(car, nullptr);
        Ref<GameObject> go = car->gameObject();
        for (int i = 0; i < 54; ++i) {  // 0.9 s
            if (c.crashed) bike->crash = true;
            if (c.backInViewAfter && i == c.backInViewAfter) {
                Vector3 p = bike->transform()->position();
                go->transform()->SetPosition({p.x - 40.0f, 0.0f, -6.0f});
            }
            tw.Step();
        }
        EXPECT_TRUE(go) << "still there after 0.9 s";
        for (int i = 0; i < 60; ++i) {  // another second
            if (c.crashed) bike->crash = true;
            tw.Step();
        }
        EXPECT_EQ(!go, c.removed);
        if (go) Object::Destroy(go.get());
        cam->Switch = 0;
        tw.Step();
    }
}

TEST_F(TrafficOnTheHighway, EachCarThroughTheVolumeFlashesTheBannerForOneAndAHalfSeconds) {
    Hold();
    TrafficCarMovement* first = Park(60.0f, 2.0f);
    TrafficCarMovement* second = Park(80.0f, 2.0f);
    ASSERT_TRUE(first && second);
    auto* a = first->GetComponent<Collider>();
    auto* b = second->GetComponent<Collider>();
    oc->OnTriggerEnter(a);
    EXPECT_TRUE(Shown(ctl->OverTakeObject));
    tw.Run(1.0);
    oc->OnTriggerEnter(b);
    tw.Run(0.45);
    EXPECT_TRUE(Shown(ctl->OverTakeObject));
    // Hidden 1.5 s after the first car, though the second came in later; its own hide follows.
    tw.Run(0.1);
    EXPECT_FALSE(Shown(ctl->OverTakeObject));
    EXPECT_EQ(oc->overtakes, 2);
    // Colliders that are not cars show nothing.
    oc->OnTriggerEnter(bike->GetComponent<Collider>());
    EXPECT_FALSE(Shown(ctl->OverTakeObject));
}

TEST_F(TrafficOnTheHighway, PassingACarInTheNextLaneCountsOneOvertake) {
    ASSERT_NE(Park(60.0f, -2.0f), nullptr);
    tw.Run(6.0);
    EXPECT_EQ(oc->overtakes, 1);
    EXPECT_EQ(ctl->CrashLifeNumber, 0);
}

// Touching a road edge steers at full lock away from it until 0.1 s after the contact ends.
TEST_F(TrafficOnTheHighway, RoadEdgesSteerTheBikeBack) {
    Hold();
    GameObject* road = ctl->GameLevel->transform()->Find("Road0")->gameObject();
    struct Case {
        const char* edge;
        float steer;
    };
    for (Case c : {Case{"RoadEdgeRight", -1.0f}, Case{"RoadEdgeLeft", 1.0f}}) {
        SCOPED_TRACE(c.edge);
        auto* edge = road->transform()->Find(c.edge)->gameObject()->GetComponent<Collider>();
        ASSERT_NE(edge, nullptr);
        oc->OnTriggerStay(edge);
        tw.Step();
        EXPECT_TRUE(oc->SteerAwayNow);
        EXPECT_EQ(bike->steerAmount, c.steer);
        // The player's steering is ignored meanwhile.
        cam->BikeSteer(-c.steer);
        tw.Step();
        EXPECT_EQ(bike->steerAmount, c.steer);
        oc->OnTriggerExit(edge);
        tw.Run(0.08);
        EXPECT_EQ(bike->steerAmount, c.steer);
        tw.Run(0.05);
        EXPECT_FALSE(oc->SteerAwayNow);
        EXPECT_EQ(bike->steerAmount, 0.0f);
    }
    // A car leaving the volume during an edge contact releases it too; the next step of
    // contact takes the steering again.
    auto* right = road->transform()->Find("RoadEdgeRight")->gameObject()->GetComponent<Collider>();
    TrafficCarMovement* car = Park(60.0f, 2.0f);
    oc->OnTriggerStay(right);
    oc->OnTriggerExit(car->GetComponent<Collider>());
    tw.Run(0.15);
    EXPECT_FALSE(oc->SteerAwayNow);
    oc->OnTriggerStay(right);
    tw.Step();
    EXPECT_TRUE(oc->SteerAwayNow);
    EXPECT_EQ(bike->steerAmount, -1.0f);
}

// A segment leaves a spawn point empty while a car stands on it (traffic bunched up there).
TEST_F(TrafficOnTheHighway, NoCarIsMadeInsideAnother) {
    TrafficCarMovement* car = Park(60.0f, 2.0f);
    ASSERT_NE(car, nullptr);
    tw.Step();
    const Vector3 at = car->transform()->position();
    for (auto [offset, taken] : {std::pair{Vector3{0, 0, 0}, true},
                                 {Vector3{2.0f, 0, 0}, true},
                                 {Vector3{0, 0, 4.0f}, false},
                                 {Vector3{6.0f, 0, 0}, false}})
        EXPECT_EQ(TransitionTriggerController::SpotTaken(at + offset), taken) << offset.x << ", " << offset.z;
}

TEST_F(TrafficOnTheHighway, BoostBloomThresholdIsTheSpeedClampedPlusAHalf) {
    auto* boost = cam->GetComponent<InfiniteBoostControl>();
    ASSERT_NE(boost, nullptr);
    ASSERT_NE(boost->fastMobileBloom.get(), nullptr);
    boost->animate = false;
    for (auto [speed, threshold] : {std::pair{-2.0f, 0.5f}, {0.3f, 0.8f}, {7.0f, 1.5f}, {1.0f, 1.5f}}) {
        boost->speed = speed;
        boost->TurnOfBloom();
        EXPECT_FLOAT_EQ(boost->fastMobileBloom->threshold, threshold) << "speed " << speed;
    }
    // The boost animation lowers it while the bike boosts, and brings it back after.
    boost->animate = true;
    cam->AddBoost(true);
    tw.Run(0.5);
    EXPECT_FLOAT_EQ(boost->fastMobileBloom->threshold, 0.5f);
    cam->AddBoost(false);
    tw.Run(0.5);
    EXPECT_FLOAT_EQ(boost->fastMobileBloom->threshold, 0.9f);
}

}  // namespace
}  // namespace nr
