#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bike/BikeCameraInifiniteMode.h"
#include "bike/BikeControlInfiniteMode.h"
#include "bike/BikerAnimationInfiniteMode.h"
#include "core/PlayerPrefsManager.h"
#include "highway/HighwaySegmentDressing.h"
#include "highway/HighwayThemeSky.h"
#include "highway/HighwayWorldRebase.h"
#include "highway/InfiniteModeGameController.h"
#include "highway/ProceduralRoadGenerator.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/object/SceneManager.h"
#include "platform/object/Time.h"
#include "platform/store/PrefStore.h"
#include "testkit/TestWorld.h"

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
            size_t n = tw->AllObjects(true).size();
            minObjects = std::min(minObjects, n);
            maxObjects = std::max(maxObjects, n);
        }
    }
    EXPECT_GE(attached, 15) << "the road keeps coming";
    EXPECT_EQ(ctl->CrashLifeNumber, 0) << "the weave stays between the barriers";
    EXPECT_GT(ctl->HighscoreCount, 150);
    EXPECT_LE(maxObjects, minObjects + minObjects / 5) << "objects stay bounded";
}

TEST_F(HighwayRun, ACrashShowsTheCrashScreenAndTheRideGoesOnWithOneLifeLess) {
    PlayerPrefsManager::SetSkipInfiniteModeCutScene(true);
    Load();
    ctl->DisableCinematics();
    BikeControlInfiniteMode* bike = Bike();
    ASSERT_NE(bike, nullptr);
    // Up to speed, then hard right into the barrier.
    Play(R"({"t": 4.0, "key": "Right", "down": true})");
    ASSERT_TRUE(RunUntil([&] { return Shown(ctl->CrashPanel); }, 12.0)) << "no crash";
    EXPECT_EQ(Time::timeScale, 0.3f);
    EXPECT_FALSE(Shown(ctl->GameplayMenu));
    EXPECT_EQ(ctl->CrashLifeNumber, 1);
    Play(R"({"t": 0.0, "key": "Right", "down": false})");
    // Back on the road after the rest time (5 s of game time), riding at normal speed.
    ASSERT_TRUE(RunUntil([&] { return !Shown(ctl->CrashPanel); }, 7.0));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Shown(ctl->GameplayMenu));
    EXPECT_FALSE(bike->crash);
    EXPECT_NEAR(bike->transform()->position().z, 0.8f, 0.3f);
    tw.Run(2.0);
    EXPECT_FALSE(Shown(ctl->PlayerLives[0]));
    EXPECT_TRUE(Shown(ctl->PlayerLives[1]));
    EXPECT_FALSE(ctl->LevelHasFailed);
}

TEST_F(HighwayRun, TheThirdCrashFailsTheRunAndTheReviveButtonRequestsARewardedAd) {
    PlayerPrefsManager::SetSkipInfiniteModeCutScene(true);
    PlayerPrefsManager::SetInfiniteModeHighScore(9999);
    Load();
    ctl->DisableCinematics();
    tw.Step(2);
    auto* rider = BikerAnimationInfiniteMode::Instance;
    ASSERT_NE(rider, nullptr);
    rider->CrashCount = 2;  // two lives already gone
    Play(R"({"t": 4.0, "key": "Right", "down": true})");
    ASSERT_TRUE(RunUntil([&] { return Shown(ctl->LevelFailedMenu); }, 12.0));
    EXPECT_TRUE(Shown(ctl->CrashPanel)) << "the fail screen opens over the crash screen";
    EXPECT_EQ(Time::timeScale, 0.3f);
    EXPECT_EQ(PlayerPrefsManager::GetInfiniteModeHighScore(), ctl->HighscoreCount);
    ASSERT_TRUE(Shown(ctl->RewardAdButton));
    // The road under the rider stays while the fail screen is up.
    size_t segments = tw.world().FindObjectsOfType<HighwaySegmentDressing>().size();
    tw.Run(3.0);
    EXPECT_EQ(tw.world().FindObjectsOfType<HighwaySegmentDressing>().size(), segments);
    EXPECT_FALSE(Shown(ctl->Player));
    Play(R"({"t": 0.1, "click": "GameCanvas/LevelFailedMenu/RightPanel/RewardAdButton"})");
    tw.Run(0.5);
    EXPECT_EQ(PrefStore::Instance().GetInt("RewardAdCallDB", 0), 1);
    // Unanswered: the fail screen stays and its other exits still work.
    EXPECT_TRUE(Shown(ctl->LevelFailedMenu));
    Play(R"({"t": 0.1, "click": "GameCanvas/LevelFailedMenu/RightPanel/Home"})");
    ASSERT_TRUE(RunUntil([&] { return tw->scenes().activeSceneIndex() == 1; }, 10.0)) << "home through the overlay";
    EXPECT_EQ(Time::timeScale, 1.0f);
}

// Ten minutes of weaving between the middle lanes at full throttle: the road keeps three
// segments, the themes come round in order, and after the world has been moved back towards
// the origin many times a lane change takes the same time as in minute one.
TEST_F(HighwayRun, TenMinutesKeepTheRoadThemesAndLaneChangesAsInMinuteOne) {
    PlayerPrefsManager::SetSkipInfiniteModeCutScene(true);
    Load();
    ctl->DisableCinematics();
    tw.Step(2);
    BikeControlInfiniteMode* bike = Bike();
    auto* cam = BikeCameraInifiniteMode::Instance;
    auto* sky = tw->FindObjectOfType<HighwayThemeSky>();
    auto* rebase = tw->FindObjectOfType<HighwayWorldRebase>();
    ASSERT_TRUE(bike && cam && sky && rebase);

    std::vector<int> themes{static_cast<int>(sky->shownTheme())};
    std::vector<double> changeFirst, changeLast;  // lane-change times (s) in minute 1 and minute 10
    int threeAlive = 0, frames = 0;
    float target = -1.5f;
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
    EXPECT_NEAR(mean(changeLast) / mean(changeFirst), 1.0, 0.02);
}

}  // namespace
}  // namespace nr
