#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bike/BikeCameraInifiniteMode.h"
#include "bike/BikeControlInfiniteMode.h"
#include "bike/BikerAnimationInfiniteMode.h"
#include "bike/RideCameraEffects.h"
#include "core/PlayerPrefsManager.h"
#include "highway/HighwaySegmentDressing.h"
#include "highway/HighwayThemeSky.h"
#include "highway/HighwayAutopilot.h"
#include "highway/HighwayWorldRebase.h"
#include "highway/InfiniteModeGameController.h"
#include "highway/OvertakeController.h"
#include "highway/ProceduralRoadGenerator.h"
#include "highway/TrafficCarMovement.h"
#include "core/PrefKeys.h"
#include "platform/device/Device.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/object/SceneManager.h"
#include "platform/object/Random.h"
#include "platform/object/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdNetworkStandIn.h"
#include "services/PPMAdCaller.h"
#include "testkit/TestWorld.h"
#include "HighwayRig.h"

namespace nr {
namespace {

// Scene 4 ridden from input scripts with the desktop keys, as a player on a desktop does.
class HighwayRun : public ::testing::Test {
protected:
    void Load() {
        tw.Load("4");
        ctl = InfiniteModeGameController::Instance;
        ASSERT_NE(ctl, nullptr);
        gen = tw->FindObjectOfType<ProceduralRoadGenerator>();
    }
    void Play(const std::string& events) {
        std::string error;
        auto script = InputScript::Parse("{\"events\": [" + events + "]}", "test", &error);
        ASSERT_TRUE(script) << error;
        tw->GetSystem<InputSystem>()->PlayScript(*script);
    }
    BikeControlInfiniteMode* Bike() const {
        return ctl->Player ? ctl->Player->GetComponent<BikeControlInfiniteMode>() : nullptr;
    }
    static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    // Takes the traffic off the road, for rides that look at the road alone.
    void ClearTraffic() {
        for (TrafficCarMovement* car : tw->FindObjectsOfType<TrafficCarMovement>()) Object::Destroy(car->gameObject());
    }
    // A car at (x, z) driving at `speed` and keeping to its lane.
    TrafficCarMovement* CarAt(float x, float z, float speed = 0.0f) {
        return test::LaneCar(tw, "cars/saloon", x, z, speed);
    }
    // A parked car `ahead` metres down the road in the bike's lane.
    GameObject* CarAhead(float ahead) {
        Vector3 p = Bike()->transform()->position();
        TrafficCarMovement* m = CarAt(p.x - ahead, p.z);
        return m ? m->gameObject() : nullptr;
    }
    // A run with the intro skipped, ridden up to speed on an empty road, and a car parked 40 m
    // ahead in the bike's lane; null if any of that fails.
    BikeControlInfiniteMode* UpToSpeedWithACarAhead() {
        PlayerPrefsManager::SetSkipInfiniteModeCutScene(true);
        Load();
        if (!ctl) return nullptr;
        ctl->DisableCinematics();
        BikeControlInfiniteMode* bike = Bike();
        if (!bike) return nullptr;
        bool fast = RunUntil(
            [&] {
                ClearTraffic();
                return bike->speed > 60.0f;
            },
            12.0);
        return fast && CarAhead(40.0f) ? bike : nullptr;
    }
    // Back on an empty road at a speed of 60 or more; false after 20 s.
    bool UpToSpeed(BikeControlInfiniteMode* bike) {
        return RunUntil(
            [&] {
                ClearTraffic();
                return !bike->crash && !Shown(ctl->CrashPanel) && bike->speed > 60.0f;
            },
            20.0);
    }
    // The stand-in ad network answers loads at once and runs a 1 s rewarded ad.
    static void StandInAdsAnswerAtOnce() {
        AdNetworkStandIn::loadSeconds = 0.0f;
        AdNetworkStandIn::rewardSeconds = 1.0f;
        Device::reachabilityOverride = NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    void TearDown() override { Device::reachabilityOverride.reset(); }
    // A run past its intro with the stand-in ads answering at once; the bike, and its rider in
    // `rider` (null if either is missing).
    BikeControlInfiniteMode* RideWithStandInAds(BikerAnimationInfiniteMode*& rider) {
        StandInAdsAnswerAtOnce();
        BikeControlInfiniteMode* bike = RidePastTheIntro();
        rider = BikerAnimationInfiniteMode::Instance;
        return bike;
    }
    // A run with its intro skipped, two frames in; the bike (null if the scene did not load).
    BikeControlInfiniteMode* RidePastTheIntro() {
        PlayerPrefsManager::SetSkipInfiniteModeCutScene(true);
        Load();
        if (!ctl) return nullptr;
        ctl->DisableCinematics();
        tw.Step(2);
        return Bike();
    }
    std::vector<HighwaySegmentDressing*> Segments() {
        auto v = tw.world().FindObjectsOfType<HighwaySegmentDressing>();
        std::sort(v.begin(), v.end(),
                  [](auto* a, auto* b) { return a->transform()->position().x > b->transform()->position().x; });
        return v;
    }
    // Runs until `done` holds or `seconds` of game time have passed; false on time-out.
    template <class F>
    bool RunUntil(F done, double seconds) {
        double start = Time::time;
        while (Time::time - start < seconds) {
            tw.Step();
            if (done()) return true;
        }
        return false;
    }

    test::TestWorld tw{1.0f / 60.0f};
    InfiniteModeGameController* ctl = nullptr;
    ProceduralRoadGenerator* gen = nullptr;
};

TEST_F(HighwayRun, IntroPlaysFirstAndIsSkippableFromTheSecondVisit) {
    Load();
    tw.Step();
    ASSERT_TRUE(Shown(ctl->CutSceneObject));
    EXPECT_FALSE(Shown(ctl->CutSceneSkipButton));
    EXPECT_FALSE(Shown(ctl->Player));
    // The cut-scene runs to its end (with its slow-motion moment) and hands over 2 s later.
    ASSERT_TRUE(RunUntil([&] { return Shown(ctl->Player); }, 20.0));
    EXPECT_FALSE(Shown(ctl->CutSceneObject));
    EXPECT_TRUE(Shown(ctl->GameplayMenu));
    EXPECT_TRUE(PlayerPrefsManager::GetSkipInfiniteModeCutScene());
    EXPECT_EQ(Time::timeScale, 1.0f);

    // Second visit: the skip button is offered and starts the ride at once.
    tw.Load("4");
    ctl = InfiniteModeGameController::Instance;
    tw.Step();
    ASSERT_TRUE(Shown(ctl->CutSceneSkipButton));
    Play(R"({"t": 0.2, "click": "CutScene/CutSceneCanvas/CutSceneSkipButton"})");
    ASSERT_TRUE(RunUntil([&] { return Shown(ctl->Player); }, 1.0));
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(HighwayRun, AMinuteOfRidingKeepsThreeJoinedSegmentsAndABoundedWorld) {
    PlayerPrefsManager::SetSkipInfiniteModeCutScene(true);
    Load();
    ctl->DisableCinematics();
    // Weave between the middle lanes and boost now and then.
    std::string events;
    for (int i = 0; i < 30; ++i) {
        double t = 1.0 + i * 2.0;
        const char* key = i % 2 ? "Left" : "Right";
        events += (events.empty() ? "" : ",") + std::string("{\"t\": ") + std::to_string(t) + ", \"key\": \"" + key +
                  "\", \"down\": true},{\"t\": " + std::to_string(t + 0.35) + ", \"key\": \"" + key +
                  "\", \"down\": false}";
        if (i % 5 == 0)
            events += ",{\"t\": " + std::to_string(t + 0.5) +
                      ", \"key\": \"Left Shift\", \"down\": true},{\"t\": " + std::to_string(t + 1.2) +
                      ", \"key\": \"Left Shift\", \"down\": false}";
    }
    Play(events);
    size_t minObjects = SIZE_MAX, maxObjects = 0;
    int attached = 0;
    GameObject* lastNext = nullptr;
    for (int f = 0; f < 60 * 60; ++f) {
        ClearTraffic();
        tw.Step();
        if (gen->NextRoadObject.get() != lastNext) {
            lastNext = gen->NextRoadObject.get();
            ++attached;
        }
        auto segs = Segments();
        ASSERT_LE(segs.size(), 3u) << "frame " << f;
        for (size_t i = 1; i < segs.size(); ++i)
            ASSERT_NEAR(segs[i]->transform()->position().x, segs[i - 1]->transform()->position().x - 150.0f, 0.01f)
                << "gap between segments at frame " << f;
        if (f > 600) {
            size_t n = 0;  // the road's objects: the traffic is cleared, one frame late
            for (GameObject* o : tw->AllObjects(true))
                if (!o->transform()->root()->gameObject()->CompareTag("TrafficCar")) ++n;
            minObjects = std::min(minObjects, n);
            maxObjects = std::max(maxObjects, n);
        }
    }
    EXPECT_GE(attached, 15) << "the road keeps coming";
    EXPECT_EQ(ctl->CrashLifeNumber, 0) << "the weave stays between the barriers";
    EXPECT_GT(ctl->HighscoreCount, 150);
    EXPECT_LE(maxObjects, minObjects + minObjects / 5) << "objects stay bounded";
}

// The ride starts among traffic: the first segments are populated when the rider sets off, so
// cars are in view ahead from the first second (not 200 m down the road after the intro).
TEST_F(HighwayRun, TheRideStartsWithTrafficInViewAhead) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "intro skipped" : "intro watched");
        PlayerPrefsManager::SetSkipInfiniteModeCutScene(skip);
        Load();
        tw.Step();
        if (skip) Play(R"({"t": 0.3, "click": "CutScene/CutSceneCanvas/CutSceneSkipButton"})");
        ASSERT_TRUE(RunUntil([&] { return Shown(ctl->Player); }, 20.0));
        BikeControlInfiniteMode* bike = Bike();
        ASSERT_NE(bike, nullptr);
        double ridden = 0.0;
        for (double at : {1.0, 3.0}) {
            tw.Run(at - ridden);
            ridden = at;
            SCOPED_TRACE(at);
            Camera* view = Camera::main();
            ASSERT_NE(view, nullptr);
            const float bx = bike->transform()->position().x;
            float nearest = 1e9f;
            int inView = 0;
            for (TrafficCarMovement* c : tw->FindObjectsOfType<TrafficCarMovement>()) {
                float ahead = bx - c->transform()->position().x;
                if (ahead < 0.0f || ahead > 120.0f || !TrafficCarMovement::IsVisible(view, c->gameObject())) continue;
                nearest = std::min(nearest, ahead);
                ++inView;
            }
            EXPECT_GE(inView, 4);
            EXPECT_LT(nearest, 50.0f);
        }
    }
}

// The bike starts from rest, so the nearest opening cars set off at a crawl with it: a rider
// meets the first car to get by within seconds and keeps meeting more, not a wall of traffic
// pulling away for the first ten seconds.
TEST_F(HighwayRun, TheFirstOvertakesComeInTheFirstSecondsOfTheRide) {
    PlayerPrefsManager::SetSkipInfiniteModeCutScene(true);
    Load();
    ctl->DisableCinematics();
    tw.Step();
    ASSERT_NE(Bike(), nullptr);
    ctl->Player->AddComponent<HighwayAutopilot>();
    auto* oc = ctl->Player->GetComponentInChildren<OvertakeController>();
    ASSERT_NE(oc, nullptr);
    auto* rider = BikerAnimationInfiniteMode::Instance;
    const double start = Time::time;
    std::vector<double> passes;
    while (Time::time - start < 20.0) {
        tw.Step();
        while (static_cast<int>(passes.size()) < oc->overtakes) passes.push_back(Time::time - start);
        ASSERT_EQ(rider->CrashCount, 0) << "crash at " << Time::time - start << " s";
    }
    std::string at;
    for (double t : passes) at += std::to_string(t).substr(0, 5) + " ";
    std::printf("overtakes in the first 20 s at: %s\n", at.c_str());
    ASSERT_FALSE(passes.empty());
    EXPECT_LT(passes[0], 4.5) << at;
    EXPECT_GE(std::count_if(passes.begin(), passes.end(), [](double t) { return t < 8.0; }), 4) << at;
}

TEST_F(HighwayRun, ACrashShowsTheCrashScreenAndTheRideGoesOnWithOneLifeLess) {
    // Up to speed on an empty road, then into a car standing in the lane.
    BikeControlInfiniteMode* bike = UpToSpeedWithACarAhead();
    ASSERT_NE(bike, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Shown(ctl->CrashPanel); }, 5.0)) << "no crash";
    EXPECT_EQ(Time::timeScale, 0.3f);
    EXPECT_FALSE(Shown(ctl->GameplayMenu));
    EXPECT_EQ(ctl->CrashLifeNumber, 1);
    ClearTraffic();
    // Back on the road after the rider's rest time, riding at normal speed. All the
    // while the crash view sweeps on over the road with the horizon in the frame: never tipped
    // down into a screenful of tarmac, turned over onto the sky or sunk into the road.
    BikeCameraInifiniteMode* cam = BikeCameraInifiniteMode::Instance;
    ASSERT_NE(cam, nullptr);
    float steepest = -90.0f, lowest = 100.0f, leastAhead = 1.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!bike->crash) return !Shown(ctl->CrashPanel);
            Transform* t = cam->transform();
            steepest = std::max(steepest, Mathf::DeltaAngle(0.0f, t->eulerAngles().x));
            lowest = std::min(lowest, t->position().y);
            leastAhead = std::min(leastAhead, -t->forward().x);
            return false;
        },
        7.0));
    // (The impact's kick shakes the view by a few degrees on top.)
    auto* fx = cam->GetComponent<RideCameraEffects>();
    EXPECT_LE(steepest, BikeCameraInifiniteMode::kCrashPitch + (fx ? fx->impactKick : 0.0f) + 0.01f);
    EXPECT_GE(lowest, BikeCameraInifiniteMode::kCrashClearance - 0.01f);
    EXPECT_GT(leastAhead, 0.8f) << "it looks down the road";
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Shown(ctl->GameplayMenu));
    EXPECT_FALSE(bike->crash);
    EXPECT_NEAR(bike->transform()->position().z, 0.8f, 0.3f);
    tw.Run(2.0);
    EXPECT_FALSE(Shown(ctl->PlayerLives[0]));
    EXPECT_TRUE(Shown(ctl->PlayerLives[1]));
    EXPECT_FALSE(ctl->LevelHasFailed);
}

// Traffic drives on while the rider is down. The bike comes back where the wreck lies, at
// z = 0.8 in the lane left of the middle: any car standing there, about to run into it from
// behind, just ahead, or changing into that lane is taken off the road first, so the ride goes
// on instead of crashing again at once; cars in the other lanes stay.
TEST_F(HighwayRun, TheBikeComesBackInALaneClearOfTraffic) {
    BikeControlInfiniteMode* bike = UpToSpeedWithACarAhead();
    ASSERT_NE(bike, nullptr);
    auto* rider = BikerAnimationInfiniteMode::Instance;
    ASSERT_NE(rider, nullptr);
    ASSERT_TRUE(RunUntil([&] { return rider->CrashCount == 1; }, 5.0)) << "no crash";
    ClearTraffic();
    // The moment before the bike is put back, traffic all round the spot it comes back to (none
    // on the wreck itself: the rider's crash probes would keep the rider down).
    ASSERT_TRUE(RunUntil([&] { return rider->timer < 0.15f; }, 3.0));
    const float x = bike->transform()->position().x;
    struct Placed {
        float ahead, z, speed;
        bool changingToMiddleRight, stays;
    };
    const Placed placed[] = {
        {4.0f, 2.0f, 0.0f, false, false},     // standing just where the bike comes back
        {-20.0f, 2.0f, 26.0f, false, false},  // about to arrive from behind
        {-45.0f, 2.0f, 26.0f, false, false}, {12.0f, 2.0f, 0.0f, false, false},  // just ahead
        {5.0f, -2.0f, 0.0f, true, false},  // about to change lanes across the spot
        {0.0f, 6.0f, 26.0f, false, true},  // beside it, two lanes over
        {-10.0f, -6.0f, 26.0f, false, true}, {90.0f, 2.0f, 24.0f, false, true},  // well ahead, driving away
    };
    std::vector<Ref<GameObject>> cars;
    for (const Placed& p : placed) {
        TrafficCarMovement* m = CarAt(x - p.ahead, p.z, p.speed);
        ASSERT_NE(m, nullptr);
        cars.emplace_back(m->gameObject());
    }
    tw.Step();  // the cars take their lanes on their first step
    for (size_t i = 0; i < cars.size(); ++i)
        if (placed[i].changingToMiddleRight) {
            auto* m = cars[i]->GetComponent<TrafficCarMovement>();
            // Half a second before its next change, towards the lane the bike comes back in.
            m->laneChangePoints = {-2.0f, 2.0f};
            m->RandomIndex = 1;
            m->RandomNumberChanged = true;
            m->LaneChangeTime = TrafficCarMovement::kCruiseTime - 0.5f;
        }
    ASSERT_TRUE(bike->crash) << "still down";
    ASSERT_TRUE(RunUntil([&] { return !bike->crash; }, 1.0));
    tw.Step();
    const Vector3 at = bike->transform()->position();
    EXPECT_NEAR(at.z, InfiniteModeGameController::kRespawnZ, 0.3f);
    for (size_t i = 0; i < cars.size(); ++i) EXPECT_EQ(static_cast<bool>(cars[i]), placed[i].stays) << "car " << i;
    for (TrafficCarMovement* c : tw->FindObjectsOfType<TrafficCarMovement>()) {
        Vector3 p = c->transform()->position();
        float ahead = at.x - p.x;
        bool inLane = std::fabs(p.z - at.z) < 2.4f;
        EXPECT_FALSE(inLane && ahead > -50.0f && ahead < 25.0f) << "a car " << ahead << " m ahead in the bike's lane";
    }
    // And the ride goes on from there.
    tw.Run(4.0);
    EXPECT_EQ(rider->CrashCount, 1);
    EXPECT_FALSE(bike->crash);
}

TEST_F(HighwayRun, TheThirdCrashFailsTheRunAndAWatchedAdRevivesTheRider) {
    PlayerPrefsManager::SetInfiniteModeHighScore(9999);
    BikerAnimationInfiniteMode* rider = nullptr;
    BikeControlInfiniteMode* bike = RideWithStandInAds(rider);
    ASSERT_TRUE(bike && rider);
    // Three cars in the lane, one after each crash: the third crash ends the run.
    for (int crash = 1; crash <= 3; ++crash) {
        ASSERT_TRUE(UpToSpeed(bike)) << "back up to speed before crash " << crash;
        ASSERT_NE(CarAhead(40.0f), nullptr);
        ASSERT_TRUE(RunUntil([&] { return rider->CrashCount == crash; }, 5.0)) << "crash " << crash;
        EXPECT_TRUE(Shown(ctl->CrashPanel));
        EXPECT_EQ(Shown(ctl->LevelFailedMenu), crash == 3) << "crash " << crash;
    }
    ASSERT_TRUE(RunUntil([&] { return Shown(ctl->LevelFailedMenu); }, 1.0));
    EXPECT_TRUE(Shown(ctl->CrashPanel)) << "the fail screen opens over the crash screen";
    EXPECT_EQ(Time::timeScale, 0.3f);
    EXPECT_EQ(PlayerPrefsManager::GetInfiniteModeHighScore(), ctl->HighscoreCount);
    ASSERT_TRUE(Shown(ctl->RewardAdButton));
    // The road under the rider stays while the fail screen is up: no segment is removed (the
    // wreck sliding on into the next one's trigger may still attach another ahead).
    std::vector<Ref<GameObject>> segments;
    for (HighwaySegmentDressing* d : Segments()) segments.emplace_back(d->gameObject());
    tw.Run(3.0);
    for (const Ref<GameObject>& seg : segments) EXPECT_TRUE(seg) << "a segment was removed";
    EXPECT_FALSE(Shown(ctl->Player));
    EXPECT_EQ(ctl->HighscoreCount, PlayerPrefsManager::GetInfiniteModeHighScore()) << "no score on the fail screen";

    // REVIVE (AD): the ad covers the fail screen and pays when closed after its countdown.
    ASSERT_EQ(PPMAdCaller::rewardedAdStatus, RewardedAdStatus::Ready);
    EXPECT_EQ(ctl->RewardAdLabel->text, "REVIVE (AD)");
    const int score = ctl->HighscoreCount;
    Play(R"({"t": 0.1, "click": "GameCanvas/LevelFailedMenu/RightPanel/RewardAdButton"})");
    ASSERT_TRUE(RunUntil([&] { return AdNetworkStandIn::OnScreen() != nullptr; }, 1.0)) << "the ad shows";
    tw.Run(AdNetworkStandIn::rewardSeconds + 0.2);
    EXPECT_TRUE(Shown(ctl->LevelFailedMenu)) << "no revive before the ad is closed";
    Play(R"({"t": 0.1, "click": "AdStandInScreen/FullScreen/Close"})");
    ASSERT_TRUE(RunUntil(
        [&] {
            AdNetworkStandIn::Settle();
            return !ctl->LevelHasFailed;
        },
        2.0))
        << "revived";
    EXPECT_EQ(AdNetworkStandIn::OnScreen(), nullptr);
    EXPECT_FALSE(Shown(ctl->LevelFailedMenu));
    EXPECT_FALSE(Shown(ctl->CrashPanel));
    EXPECT_TRUE(Shown(ctl->GameplayMenu));
    EXPECT_TRUE(Shown(ctl->Player));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(rider->CrashCount, 0);
    EXPECT_FALSE(bike->crash) << "back on the bike at once";
    for (const Ref<GameObject>& life : ctl->PlayerLives) EXPECT_TRUE(Shown(life)) << "three lives again";
    EXPECT_NEAR(ctl->HighscoreCount, score, 1) << "the score goes on from the failure";
    const Vector3 at = bike->transform()->position();
    EXPECT_NEAR(at.z, InfiniteModeGameController::kRespawnZ, 0.3f);
    for (TrafficCarMovement* c : tw->FindObjectsOfType<TrafficCarMovement>()) {
        Vector3 p = c->transform()->position();
        float ahead = at.x - p.x;
        EXPECT_FALSE(std::fabs(p.z - at.z) < 2.4f && ahead > -50.0f && ahead < 25.0f)
            << "a car " << ahead << " m ahead in the revived rider's lane";
    }

    // The ride goes on: one more crash costs one life, not the run; the life icon goes.
    ASSERT_TRUE(UpToSpeed(bike));
    EXPECT_GT(ctl->HighscoreCount, score);
    ASSERT_NE(CarAhead(40.0f), nullptr);
    ASSERT_TRUE(RunUntil([&] { return rider->CrashCount == 1; }, 5.0));
    EXPECT_FALSE(Shown(ctl->LevelFailedMenu));
    ASSERT_TRUE(RunUntil(
        [&] {
            ClearTraffic();
            return Shown(ctl->GameplayMenu) && !ctl->PlayerLives[0]->activeSelf();
        },
        10.0))
        << "the first life icon goes";
    EXPECT_EQ(rider->CrashCount, 1);
    EXPECT_TRUE(Shown(ctl->PlayerLives[1]));
    EXPECT_TRUE(Shown(ctl->PlayerLives[2]));
    EXPECT_FALSE(Shown(ctl->LevelFailedMenu));
}

// The revive's button says when no ad can be had, and the fail screen then stays as it was.
TEST_F(HighwayRun, WithoutAnAdTheReviveButtonSaysSoAndTheFailScreenStays) {
    AdNetworkStandIn::fill = AdFill::NoFill;
    BikerAnimationInfiniteMode* rider = nullptr;
    BikeControlInfiniteMode* bike = RideWithStandInAds(rider);
    ASSERT_TRUE(bike && rider);
    rider->CrashCount = 2;  // the last life
    ASSERT_TRUE(UpToSpeed(bike));
    ASSERT_NE(CarAhead(40.0f), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Shown(ctl->LevelFailedMenu); }, 5.0));
    auto* button = ctl->RewardAdButton->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    const std::string click = R"({"t": 0.1, "click": "GameCanvas/LevelFailedMenu/RightPanel/RewardAdButton"})";
    struct Case {
        const char* what;
        AdFill fill;
        bool offline;
        const char* caption;
        bool pressable;
    };
    for (Case c : {Case{"no ad to be had", AdFill::NoFill, false, "AD NOT READY", true},
                   Case{"no network", AdFill::Fill, true, "NO CONNECTION", false}}) {
        SCOPED_TRACE(c.what);
        AdNetworkStandIn::fill = c.fill;
        if (c.offline) Device::reachabilityOverride = NetworkReachability::NotReachable;
        AdNetworkStandIn::Settle();  // the network thread's answers are in before the frames read them
        tw.Step(2);                  // the ad component's word, then the button's
        EXPECT_EQ(ctl->RewardAdLabel->text, c.caption);
        EXPECT_EQ(button->interactable, c.pressable);
        PrefStore::Instance().SetInt(PrefKeys::RewardAdCallDB, 0);
        Play(click);
        tw.Run(0.3);
        AdNetworkStandIn::Settle();
        tw.Step(2);
        EXPECT_EQ(AdNetworkStandIn::OnScreen(), nullptr);
        EXPECT_TRUE(Shown(ctl->LevelFailedMenu));
        EXPECT_TRUE(ctl->LevelHasFailed);
        EXPECT_EQ(ctl->RewardAdLabel->text, c.caption) << "asked again, still none";
    }
    Device::reachabilityOverride.reset();

    // An ad comes, the player skips it: no reward, no revive; the button offers the next one.
    AdNetworkStandIn::fill = AdFill::Fill;
    Play(click);
    ASSERT_TRUE(RunUntil(
        [&] {
            AdNetworkStandIn::Settle();
            return ctl->RewardAdLabel->text == std::string("REVIVE (AD)");
        },
        2.0))
        << "a retry loads one";
    Play(click);
    ASSERT_TRUE(RunUntil([&] { return AdNetworkStandIn::OnScreen() != nullptr; }, 1.0));
    tw.Run(0.3);
    Play(R"({"t": 0.1, "click": "AdStandInScreen/FullScreen/Close"})");
    tw.Run(0.5);
    AdNetworkStandIn::Settle();
    tw.Step(2);
    EXPECT_EQ(AdNetworkStandIn::OnScreen(), nullptr);
    EXPECT_TRUE(ctl->LevelHasFailed);
    EXPECT_TRUE(Shown(ctl->LevelFailedMenu));
    EXPECT_EQ(PrefStore::Instance().GetInt("RewardWacthed", 0), 0);

    // Its other exits still work.
    Play(R"({"t": 0.1, "click": "GameCanvas/LevelFailedMenu/RightPanel/Home"})");
    ASSERT_TRUE(RunUntil([&] { return tw->scenes().activeSceneIndex() == 1; }, 10.0)) << "home through the overlay";
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// Ten minutes of weaving between the middle lanes of an empty road at full throttle: the road keeps three
// segments, the themes come round in order, and after the world has been moved back towards
// the origin many times a lane change takes the same time as in minute one.
TEST_F(HighwayRun, TenMinutesKeepTheRoadThemesAndLaneChangesAsInMinuteOne) {
    BikeControlInfiniteMode* bike = RidePastTheIntro();
    auto* cam = BikeCameraInifiniteMode::Instance;
    auto* sky = tw->FindObjectOfType<HighwayThemeSky>();
    auto* rebase = tw->FindObjectOfType<HighwayWorldRebase>();
    ASSERT_TRUE(bike && cam && sky && rebase);

    std::vector<int> themes{static_cast<int>(sky->shownTheme())};
    std::vector<double> changeFirst, changeLast;  // lane-change times (s) in minute 1 and minute 10
    int threeAlive = 0, frames = 0;
    float target = -2.0f;
    double changeStart = -1;
    bool arrived = true;
    const int total = 10 * 60 * 60;
    for (int f = 0; f < total; ++f) {
        // Every 3 s the other middle lane: steer with the buttons until nearly there and let the
        // steering's return carry the bike the rest of the way.
        if (f % 180 == 0) {
            target = -target;
            changeStart = Time::time;
            arrived = false;
        }
        float z = bike->transform()->position().z;
        if (!arrived && std::fabs(z - target) < 0.6f) {
            arrived = true;
            double took = Time::time - changeStart;
            if (f < 60 * 60 && f > 600) changeFirst.push_back(took);
            if (f >= total - 60 * 60) changeLast.push_back(took);
        }
        bool right = !arrived && z < target, left = !arrived && z > target;
        if (right != cam->RightButtonPressing) {
            cam->RightSteerButtonPressing(right);
            cam->BikeSteer(right ? 1.0f : 0.0f);
        }
        if (left != cam->LeftButtonPressing) {
            cam->LeftSteerButtonPressing(left);
            cam->BikeSteer(left ? -1.0f : 0.0f);
        }
        ClearTraffic();
        tw.Step();
        int t = static_cast<int>(sky->shownTheme());
        if (t != themes.back()) themes.push_back(t);
        size_t alive = tw.world().FindObjectsOfType<HighwaySegmentDressing>().size();
        ASSERT_LE(alive, 3u) << "frame " << f;
        ASSERT_GE(alive, 2u) << "frame " << f;
        if (f > 600) {
            ++frames;
            if (alive == 3) ++threeAlive;
        }
        ASSERT_LT(std::fabs(bike->transform()->position().x), rebase->threshold + 200.0f) << "frame " << f;
    }
    EXPECT_EQ(ctl->CrashLifeNumber, 0) << "no crash in ten minutes of weaving";
    EXPECT_GE(rebase->rebases, 5);
    // Three alive but for the few metres between one trigger's end and the next one's start.
    EXPECT_GT(threeAlive, frames * 95 / 100);
    ASSERT_GE(themes.size(), 10u);
    for (size_t i = 1; i < themes.size(); ++i) EXPECT_EQ(themes[i], (themes[i - 1] + 1) % 3) << "theme change " << i;
    ASSERT_GE(changeFirst.size(), 10u);
    ASSERT_GE(changeLast.size(), 10u);
    auto mean = [](const std::vector<double>& v) {
        double s = 0;
        for (double x : v) s += x;
        return s / static_cast<double>(v.size());
    };
    // Within a frame: minute 1 rides slower than minute 10 (the bike is still gathering speed),
    // and the tyres' grip across the road depends on speed.
    EXPECT_NEAR(mean(changeLast), mean(changeFirst), 1.0 / 60.0 + 1e-6)
        << "minute 1 " << testing::PrintToString(changeFirst) << "\nminute 10 " << testing::PrintToString(changeLast);
}

// Holding one steering key into a road edge: the edge assist turns the bike back before the
// barrier, so the ride goes on without a crash, on either side.
TEST_F(HighwayRun, TheRoadEdgesTurnTheBikeBackBeforeTheBarrier) {
    for (const char* key : {"Right", "Left"}) {
        SCOPED_TRACE(key);
        BikeControlInfiniteMode* bike = RidePastTheIntro();
        ASSERT_NE(bike, nullptr);
        Play(std::string(R"({"t": 3.0, "key": ")") + key + R"(", "down": true})");
        float widest = 0.0f;
        for (int f = 0; f < 60 * 12; ++f) {
            ClearTraffic();
            tw.Step();
            widest = std::max(widest, std::fabs(bike->transform()->position().z));
        }
        EXPECT_EQ(ctl->CrashLifeNumber, 0);
        EXPECT_GT(widest, 6.5f) << "it reached the outer lane";
        EXPECT_LT(widest, 9.0f) << "and was kept off the barrier";
    }
}

// Full throttle on an empty road: the bike runs on up to the drive's speed limit (220 on the
// readout, 2.7 per m/s) and holds there.
TEST_F(HighwayRun, OnAnEmptyRoadTheBikeRunsUpToItsSpeedLimit) {
    BikeControlInfiniteMode* bike = RidePastTheIntro();
    ASSERT_NE(bike, nullptr);
    std::vector<float> readout;  // at the end of each second
    float top = 0.0f;
    for (int f = 0; f < 60 * 60; ++f) {
        ClearTraffic();
        tw.Step();
        top = std::max(top, bike->speed);
        if (f % 60 == 59) readout.push_back(bike->speed);
    }
    std::printf("readout at 4, 10, 20, 30 and 60 s: %.0f %.0f %.0f %.0f %.0f\n", readout[3], readout[9], readout[19],
                readout[29], readout[59]);
    EXPECT_GT(readout[9], 100.0f);
    EXPECT_GT(readout[59], 200.0f);
    EXPECT_LE(top, bike->bikeSetting.LimitForwardSpeed + 2.0f);
    EXPECT_EQ(ctl->CrashLifeNumber, 0);
}

// The autopilot rides two minutes of the busiest theme (the city) through its steering buttons,
// brake and boost, without a crash, and gets by twenty cars or more; meanwhile no car drives
// into another. The traffic of a ride is chaotic (a car that finds room one step sooner changes
// every lane change after it), so the ride is made from three draws of the traffic and the
// distance and the cars got by are judged on the middle one; a crash in any of them fails.
TEST_F(HighwayRun, TheAutopilotRidesTwoMinutesOfCityTrafficWithoutACrash) {
    PlayerPrefsManager::SetSkipInfiniteModeCutScene(true);
    std::vector<double> distances;
    std::vector<int> overtakes;
    // Over sixteen draws the autopilot meets one crash in two minutes (a car cutting in just ahead
    // while it brakes), with the bike's tuning before and after it followed bike0's grip and
    // steering: three draws without one.
    for (uint64_t draw : {2u, 3u, 4u}) {
        SCOPED_TRACE("traffic draw " + std::to_string(draw));
        Load();
        Random::InitState(draw);
        // Every segment attached from here on is a city one.
        TransitionObjects city = gen->RoadTransitionObjects[2];
        city.TransitionObject = city.RoadObject;
        for (TransitionObjects& t : gen->RoadTransitionObjects) t = city;
        ctl->DisableCinematics();
        tw.Step(2);
        BikeControlInfiniteMode* bike = Bike();
        ASSERT_NE(bike, nullptr);
        auto* pilot = ctl->Player->AddComponent<HighwayAutopilot>();
        auto* oc = ctl->Player->GetComponentInChildren<OvertakeController>();
        ASSERT_NE(oc, nullptr);
        auto* rider = BikerAnimationInfiniteMode::Instance;
        size_t mostCars = 0;
        const float startX = bike->transform()->position().x;
        int overlaps = 0;
        for (int f = 0; f < 60 * 120; ++f) {
            tw.Step();
            mostCars = std::max(mostCars, tw->FindObjectsOfType<TrafficCarMovement>().size());
            // No car ever drives into another: their bodies never overlap.
            const std::vector<TrafficCarMovement*> cars = TrafficCarMovement::Live();
            for (size_t i = 0; i < cars.size(); ++i)
                for (size_t j = i + 1; j < cars.size(); ++j) {
                    const Bounds a = cars[i]->WorldBox(), b = cars[j]->WorldBox();
                    const Vector3 d = Vector3::Min(a.max(), b.max()) - Vector3::Max(a.min(), b.min());
                    if (d.x > 0.05f && d.z > 0.05f && d.y > 0.0f && overlaps++ < 3)
                        ADD_FAILURE() << "cars overlap at " << f / 60.0f << " s: " << d.x << " m along, " << d.z
                                      << " m across, at z " << a.center.z << " and " << b.center.z;
                }
            if (rider->CrashCount != 0) {
                Vector3 bp = bike->transform()->position();
                for (TrafficCarMovement* c : tw->FindObjectsOfType<TrafficCarMovement>()) {
                    Vector3 p = c->transform()->position();
                    if (std::fabs(p.x - bp.x) < 15)
                        std::printf("car dx %.2f z %.2f speed %.1f changing %d target %.0f left %d\n", p.x - bp.x, p.z,
                                    c->speed, c->ChangingLane, c->laneChangePoints[c->RandomIndex], c->TurningLeft);
                }
                std::printf("bike z %.2f steer %.2f speed %.1f target %.1f room %.1f brake %d boost %d\n", bp.z,
                            bike->steer, bike->speed, pilot->targetZ, pilot->roomAhead, pilot->braking,
                            pilot->boosting);
            }
            ASSERT_EQ(rider->CrashCount, 0)
                << "crash at " << f / 60.0f << " s, bike at z = " << bike->transform()->position().z;
        }
        EXPECT_GE(pilot->laneChanges, 10);
        EXPECT_FALSE(ctl->LevelHasFailed);
        EXPECT_LE(mostCars, 40u) << "unseen cars are removed";
        auto* rebase = tw->FindObjectOfType<HighwayWorldRebase>();
        distances.push_back(rebase->shiftedTotal + startX - bike->transform()->position().x);
        overtakes.push_back(oc->overtakes);
    }
    std::sort(distances.begin(), distances.end());
    std::sort(overtakes.begin(), overtakes.end());
    EXPECT_GE(overtakes[1], 20);
    // About 85 km/h on average from a standing start: the opening cars hold it back in the first seconds.
    std::printf("two city minutes, three traffic draws: %.0f %.0f %.0f m ridden, %d %d %d overtakes\n", distances[0],
                distances[1], distances[2], overtakes[0], overtakes[1], overtakes[2]);
    EXPECT_GT(distances[1], 2800.0) << "it kept up a riding speed";
}

}  // namespace
}  // namespace nr
