// The last five career levels each have a place the throttle alone cannot take: out of a tight
// corner, a short run-up to a gap too long for the speed the engine gives on its own. The career
// autopilot rides each level twice: on the throttle alone it passes the checkpoint before the
// place and then falls short there again and again, never reaching the next checkpoint; with
// the nitro it clears the level.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "career/CareerAutopilot.h"
#include "career/GameControllerScript.h"
#include "career/Level.h"
#include "career/LevelController.h"
#include "career/carReset.h"
#include "career/lookAtDest.h"
#include "core/PlayerPrefsManager.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/RunFlags.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

struct NitroPlace {
    int level;             // store index
    int checkpointBefore;  // the checkpoint (1-based, riding order) just before the place
};

class NitroRide {
public:
    NitroRide(int level, bool nitro) : nitro_(nitro) {
        Time::fixedDeltaTime = Time::fixedUnscaledDeltaTime = ProjectSettings::Get().fixedTimestep;
        RunFlags::autopilot = true;
        PlayerPrefsManager::SetSelectedLevel(level);
        tw.Load("2");
        carReset::Instance->CarResetEvent.AddListener([this] { respawns += Playing() ? 1 : 0; });
    }
    ~NitroRide() { RunFlags::autopilot = false; }

    // Steps until the condition holds; false after `limit` seconds of game time.
    bool RunUntil(const std::function<bool()>& cond, double limit) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (cond()) return true;
            if (auto* a = FindObjectOfType<CareerAutopilot>()) a->useNitro = nitro_;
            tw.Step();
        }
        return cond();
    }
    // The checkpoints passed so far: the guide arrow points at the next one.
    int Passed() const {
        auto* arrow = FindObjectOfType<lookAtDest>();
        if (!arrow || !arrow->Target) return 0;
        const std::string name = arrow->Target->gameObject()->name;
        if (name.rfind("CP", 0) == 0) return std::stoi(name.substr(2)) - 1;
        return 1000;  // the finish: every checkpoint is behind
    }
    bool Playing() const {
        auto* gc = GameControllerScript::Instance;
        return gc && gc->currentState == GameState::isGamePlay;
    }
    bool Cleared() const {
        auto* gc = GameControllerScript::Instance;
        return gc && gc->currentState == GameState::isLevelClear;
    }

    test::TestWorld tw{1.0f / 60.0f};
    int respawns = 0;

private:
    bool nitro_;
};

class NitroLevel : public ::testing::TestWithParam<NitroPlace> {};

TEST_P(NitroLevel, TheThrottleAloneFallsShortAndTheNitroClears) {
    const NitroPlace p = GetParam();
    {
        NitroRide ride(p.level, false);
        ASSERT_TRUE(ride.RunUntil([&] { return ride.Passed() >= p.checkpointBefore; }, 120))
            << "the throttle alone should reach checkpoint " << p.checkpointBefore;
        const int before = ride.respawns;
        // Three tries at the place, each from the checkpoint before it.
        ride.RunUntil([&] { return ride.respawns - before >= 3 || ride.Passed() > p.checkpointBefore; }, 75);
        std::printf("level %d without nitro: %d respawns at the place, %d checkpoints passed\n", p.level + 1,
                    ride.respawns - before, ride.Passed());
        EXPECT_EQ(ride.Passed(), p.checkpointBefore) << "the place was cleared on the throttle alone";
        EXPECT_GE(ride.respawns - before, 3);
    }
    {
        NitroRide ride(p.level, true);
        auto* level = LevelController::Instance->selectedLevel.get();
        ASSERT_TRUE(level);
        ASSERT_TRUE(ride.RunUntil([&] { return ride.Cleared(); }, level->Star1Time + 15))
            << "not cleared with the nitro";
        std::printf("level %d with nitro: cleared in %.0f s, %d respawns\n", p.level + 1,
                    GameControllerScript::Instance->presentLevelTimer, ride.respawns);
    }
}

INSTANTIATE_TEST_SUITE_P(LastFive, NitroLevel,
                         ::testing::Values(NitroPlace{15, 2}, NitroPlace{16, 2}, NitroPlace{17, 2}, NitroPlace{18, 2},
                                           NitroPlace{19, 3}),
                         [](const auto& param) { return "Level" + std::to_string(param.param.level + 1); });

}  // namespace
}  // namespace nr
