#include <gtest/gtest.h>

#include <algorithm>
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
    // Another car at (x, z) driving at `speed` and keeping to its lane.
    TrafficCarMovement* Car(float x, float z, float speed = 0.0f) {
        return test::LaneCar(tw, "cars/hatchback", x, z, speed);
    }
    // A box 1 m across at a world point.
    GameObject* Block(const Vector3& at, const char* tag = "Untagged", Vector3 size = {1.0f, 1.4f, 1.0f}) {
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

// A car beside the car in the lane it turns to refuses the lane change before it starts, or
// stops it between lanes once running; anything that is not traffic does not.
TEST_F(TrafficCar, ACarBesideRefusesOrStopsALaneChangeAWallDoesNot) {
    struct Case {
        const char* what;
        bool car;        // a traffic car (else a wall)
        int placeAfter;  // steps into the change (0: before it starts)
        bool stops;
    };
    for (Case c : {Case{"car beside at the start", true, 0, true}, Case{"car beside during the change", true, 20, true},
                   Case{"wall beside at the start", false, 0, false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Spawn(6.0f), nullptr);
        auto place = [&](float z) -> GameObject* {
            if (!c.car) return Block({0.0f, 0.7f, z});
            TrafficCarMovement* other = Car(0.0f, z);
            return other ? other->gameObject() : nullptr;
        };
        GameObject* blocker = nullptr;
        float held = 6.0f;
        if (c.placeAfter == 0) {
            blocker = place(2.0f);
            // The clock runs out after 3.5 s: a refused change ends in the same step it starts.
            tw.Step(215);
            EXPECT_EQ(car->ChangingLane || Z() < 5.9f, !c.stops);
        } else {
            ASSERT_GT(UntilChangeStarts(), 0);
            tw.Step(c.placeAfter);
            blocker = place(2.0f);
            tw.Step(2);  // the next look, then the lane-change step
            held = Z();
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

// A car keeps its distance to the car ahead in its way: it settles at that car's speed with a
// gap that grows with speed, stops short of a parked one, brakes for one cutting in close
// ahead without running into it, and keeps its own speed behind a faster one. Nothing behind
// it slows it down.
TEST_F(TrafficCar, FollowsTheCarAheadAtItsSpeedWithAGapAndNeverIntoIt) {
    struct Case {
        const char* what;
        float own;             // m/s, the car's own speed (it starts at it)
        float other;           // m/s of the other car
        float otherAhead;      // m from the car's nose to the other's tail (negative: behind it)
        float settles;         // m/s the car settles at
        float minGap, maxGap;  // m kept between the bodies at the end
    };
    for (Case c : {Case{"behind a slower car", 25.0f, 15.0f, 40.0f, 15.0f, 4.0f + 15.0f * 1.0f, 45.0f},
                   Case{"behind a parked car", 25.0f, 0.0f, 80.0f, 0.0f, 3.5f, 4.5f},
                   Case{"a slow car cut in close ahead", 25.0f, 12.0f, 6.0f, 12.0f, 4.0f + 12.0f * 1.0f, 40.0f},
                   Case{"behind a faster car", 20.0f, 27.0f, 10.0f, 20.0f, 10.0f, 1000.0f},
                   Case{"a car close behind", 20.0f, 20.0f, -3.0f, 20.0f, -1000.0f, 1000.0f}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Spawn(2.0f, c.own), nullptr);
        car->LaneChangeTime = -1000.0f;  // keeps to its lane
        const Bounds own = car->WorldBox();
        // The other car in the same lane: ahead is along −X.
        TrafficCarMovement* other = Car(0.0f, 2.0f, c.other);
        ASSERT_NE(other, nullptr);
        const Bounds theirs = other->WorldBox();
        const float x = c.otherAhead >= 0.0f ? own.min().x - c.otherAhead - theirs.extents.x
                                             : own.max().x - c.otherAhead + theirs.extents.x;
        other->transform()->SetPosition({x, 0.0f, 2.0f});
        auto gap = [&] {
            const Bounds a = car->WorldBox(), b = other->WorldBox();
            return c.otherAhead >= 0.0f ? a.min().x - b.max().x : b.min().x - a.max().x;
        };
        float closest = gap();
        for (int i = 0; i < 60 * 40; ++i) {
            tw.Step();
            closest = std::min(closest, gap());
        }
        EXPECT_NEAR(car->speed, c.settles, 0.1f);
        EXPECT_GE(gap(), c.minGap);
        EXPECT_LE(gap(), c.maxGap);
        EXPECT_GT(closest, 0.4f) << "never into it";
        Object::Destroy(other->gameObject());
        Object::Destroy(car->gameObject());
        tw.Step();
    }
}

// Once the car ahead has gone the car picks up again to its own speed, at a car's pace.
TEST_F(TrafficCar, SpeedsBackUpToItsOwnSpeedWhenTheWayClears) {
    ASSERT_NE(Spawn(2.0f, 25.0f), nullptr);
    car->LaneChangeTime = -1000.0f;
    TrafficCarMovement* other = Car(car->WorldBox().min().x - 30.0f, 2.0f, 10.0f);
    ASSERT_NE(other, nullptr);
    tw.Step(60 * 20);
    EXPECT_NEAR(car->speed, 10.0f, 0.2f);
    Object::Destroy(other->gameObject());
    tw.Step(60);
    EXPECT_GT(car->speed, 11.0f);
    EXPECT_LT(car->speed, 14.0f) << "not in one step";
    tw.Step(60 * 15);
    EXPECT_NEAR(car->speed, 25.0f, 0.1f);
    EXPECT_FLOAT_EQ(car->gapAhead, car->lookAhead);
}

// The lane the car turns to must have room: nothing beside it there, room ahead there to keep
// its distance, and room for a car coming up behind there to keep its own. The other lane does
// not matter, and each look reports what is there now.
TEST_F(TrafficCar, ChangesLaneOnlyIntoAGapWithRoom) {
    struct Case {
        const char* what;
        float ahead;  // m along the road from the car (negative: behind)
        float speed;  // m/s of the other car
        bool turningSide;
        bool refuses;
    };
    for (bool left : {true, false}) {
        for (Case c :
             {Case{"car beside", 0.0f, 20.0f, true, true}, Case{"slower car close ahead", 8.0f, 15.0f, true, true},
              Case{"car far ahead", 60.0f, 20.0f, true, false},
              Case{"faster car coming up close behind", -12.0f, 27.0f, true, true},
              Case{"slower car behind", -12.0f, 12.0f, true, false},
              Case{"car close behind on the other side", -8.0f, 27.0f, false, false},
              Case{"car beside on the other side", 0.0f, 20.0f, false, false}}) {
            SCOPED_TRACE(std::string(left ? "turning left, " : "turning right, ") + c.what);
            ASSERT_NE(Spawn(-2.0f, 20.0f), nullptr);
            car->LaneChangeTime = -1000.0f;
            tw.Step();
            car->RandomIndex = left ? 1 : 0;
            car->TurningLeft = left;
            car->laneChangePoints = {2.0f, -6.0f};  // right to z = 2, left to −6
            const float side = c.turningSide == left ? -4.0f : 4.0f;
            TrafficCarMovement* other = Car(car->transform()->position().x - c.ahead, -2.0f + side, c.speed);
            ASSERT_NE(other, nullptr);
            tw.Step();
            EXPECT_EQ(car->CanMoveSideways, !c.refuses);
            Object::Destroy(other->gameObject());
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
        return test::LaneCar(tw, "cars/hatchback", bike->transform()->position().x - ahead, z);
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

// The rider counts as traffic to the cars: a car with the rider close behind keeps its speed
// (the rider gets by it, it does not crawl), and a car coming up behind the rider stops short of
// the bike rather than running into it.
TEST_F(TrafficOnTheHighway, CarsKeepTheirSpeedAheadOfTheRiderAndTheirDistanceBehindIt) {
    Hold();
    cam->Switch = 3;  // nothing is removed for being out of view
    struct Case {
        const char* what;
        float ahead;  // m from the bike to the car (negative: behind it)
        float settles;
    };
    for (Case c : {Case{"car just ahead of the rider", 4.0f, 20.0f}, Case{"car coming up behind", -40.0f, 0.0f}}) {
        SCOPED_TRACE(c.what);
        TrafficCarMovement* car = Park(c.ahead, 2.0f);
        ASSERT_NE(car, nullptr);
        car->speed = car->CarOriginalSpeed = 20.0f;
        const float bikeX = bike->transform()->position().x;
        float closest = 1000.0f;
        for (int i = 0; i < 60 * 8; ++i) {
            tw.Step();
            if (c.ahead < 0.0f) closest = std::min(closest, car->WorldBox().min().x - (bikeX + 1.1f));
            if (c.ahead > 0.0f && i == 20) {
                EXPECT_FLOAT_EQ(car->speed, 20.0f) << "a third of a second in";
            }
        }
        EXPECT_NEAR(car->speed, c.settles, 0.1f);
        if (c.ahead < 0.0f) {
            EXPECT_GT(closest, 3.0f) << "stopped short of the bike";
            EXPECT_EQ(ctl->CrashLifeNumber, 0);
        }
        Object::Destroy(car->gameObject());
        tw.Step();
    }
    cam->Switch = 0;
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

// A segment leaves a spawn point empty while a car stands on it (traffic bunched up there), or
// while its lane has a car close ahead or behind.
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
    // Nor is one made onto the traffic of its lane: within laneRoom ahead or behind, the lane is
    // busy; the next lane, and the same lane further off, are not.
    for (auto [offset, busy] : {std::pair{Vector3{-30.0f, 0, 0}, true},
                                {Vector3{70.0f, 0, 0}, true},
                                {Vector3{-90.0f, 0, 0}, false},
                                {Vector3{0, 0, 4.0f}, false},
                                {Vector3{20.0f, 0, -4.0f}, false}})
        EXPECT_EQ(TransitionTriggerController::LaneBusy(at + offset, 80.0f), busy) << offset.x << ", " << offset.z;
    EXPECT_FALSE(TransitionTriggerController::LaneBusy(at + Vector3{20.0f, 0, 0}, 0.0f)) << "no room asked for";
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
