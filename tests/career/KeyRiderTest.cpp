// A rider on the keyboard (tools/keyrider/KeyRider.h, the same rider that plays the windowed game
// through X key events): the career levels with bends ridden through the arrow keys alone, the way
// a player on a desktop rides them.
//
// A bike that turns too sharply for keys runs off the inside of a bend on a held key and off the
// outside after short taps; either way it falls off the deck in the bend and is respawned. So
// every level here must be cleared, and no respawn may come from a bend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bike/BikeControl.h"
#include "career/GameControllerScript.h"
#include "career/Level.h"
#include "career/LevelController.h"
#include "career/carReset.h"
#include "career/track/CareerTrackTypes.h"
#include "career/track/LevelFileParser.h"
#include "career/track/TrackLayout.h"
#include "career/track/TrackTheme.h"
#include "core/PlayerPrefsManager.h"
#include "keyrider/KeyRider.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/RunFlags.h"
#include "testkit/SourcePath.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The key rider on a test world: it looks every 0.1 s, on the frames a script's times fall on,
// and its keys go in through the input system as a player's would.
class TestRide {
public:
    explicit TestRide(int level) {
        Time::fixedDeltaTime = Time::fixedUnscaledDeltaTime = ProjectSettings::Get().fixedTimestep;
        RunFlags::autopilot = false;
        PlayerPrefsManager::SetSelectedLevel(level);
        tw.Load("2");
        char name[32];
        std::snprintf(name, sizeof name, "levels/career/level%02d", level);
        desc_ = LevelFileParser::ParseFile(CareerLevelFile(name));
        layout_ = std::make_unique<TrackLayout>(desc_, TrackTheme::Get(desc_.theme));
        rider_ = std::make_unique<KeyRider>(*layout_, desc_.markers);
        root_ = LevelController::Instance->selectedLevel->transform();
        carReset::Instance->CarResetEvent.AddListener([this] {
            if (Playing() && !restarting_) respawns.push_back(rider_->distance());
        });
    }

    // Rides until the level is cleared or `seconds` have gone by. With `restarts`, the bike is
    // put back once at each checkpoint half a second after passing it, as a fall there would: at
    // rest, facing along the road, so what follows is ridden from a standing start too.
    void Ride(double seconds, bool restarts = false) {
        std::vector<KeyRider::Key> keys = rider_->Start();  // in after the first step
        const int every = static_cast<int>(std::lround(KeyRider::kLookEvery / kDt));
        Transform* restartedAt = carReset::Instance->closestTransform;
        int restartIn = -1;
        for (int frame = 0; frame < seconds / kDt && !Cleared(); ++frame) {
            tw.Step();
            if (restarts && Playing() && carReset::Instance->closestTransform.get() != restartedAt) {
                restartedAt = carReset::Instance->closestTransform;
                restartIn = static_cast<int>(0.5f / kDt);
            }
            if (restartIn >= 0 && restartIn-- == 0) {
                restarting_ = true;
                carReset::Instance->ResetCar();
                restarting_ = false;
                ++restarted;
            }
            if (frame % every == every - 1 && Bike()) {
                std::vector<KeyRider::Key> more = rider_->Look(View((frame + 1) * static_cast<double>(kDt)));
                keys.insert(keys.end(), more.begin(), more.end());
            }
            Press(keys);
            keys.clear();
        }
    }

    bool Cleared() const {
        auto* gc = GameControllerScript::Instance;
        return gc && gc->currentState == GameState::isLevelClear;
    }
    PieceKind KindAt(float d) const { return rider_->KindAt(d); }
    float Timer() const { return GameControllerScript::Instance->presentLevelTimer; }

    test::TestWorld tw{kDt};
    std::vector<float> respawns;  // where along the track the bike was last seen before each
    int restarted = 0;            // put back at a checkpoint by the ride itself

private:
    bool Playing() const {
        auto* gc = GameControllerScript::Instance;
        return gc && gc->currentState == GameState::isGamePlay;
    }
    BikeControl* Bike() const {
        auto* gc = GameControllerScript::Instance;
        return gc && gc->playerRef ? gc->playerRef->GetComponentInChildren<BikeControl>(true) : nullptr;
    }
    KeyRider::View View(double t) const {
        BikeControl* b = Bike();
        Transform* self = b->transform();
        KeyRider::View v;
        v.t = t;
        v.position = root_->InverseTransformPoint(self->position());
        v.forward = root_->InverseTransformDirection(self->forward());
        v.upY = self->up().y;
        v.speed = b->speed;
        v.grounded = b->grounded;
        return v;
    }
    void Press(const std::vector<KeyRider::Key>& keys) {
        std::string batch;
        for (const KeyRider::Key& k : keys)
            batch += std::string(batch.empty() ? "" : ",") + "{\"t\": 0, \"key\": \"" + k.name +
                     "\", \"down\": " + (k.down ? "true" : "false") + "}";
        if (!batch.empty()) tw.PlayInput(batch);
    }

    bool restarting_ = false;
    LevelDescription desc_;
    std::unique_ptr<TrackLayout> layout_;
    std::unique_ptr<KeyRider> rider_;
    Transform* root_ = nullptr;
};

class KeyRide : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { RunFlags::autopilot = false; }
};

// The level cleared, and no respawn in a bend or just past one, where a bike that ran wide
// comes down.
void ExpectClearedAndNeverOffInABend(TestRide& rider, int level, const char* how) {
    ASSERT_TRUE(rider.Cleared()) << "level " << level + 1 << " not cleared on the keys" << how;
    std::printf("level %d: cleared on the keys%s in %.0f s, %zu respawns\n", level + 1, how, rider.Timer(),
                rider.respawns.size());
    for (float at : rider.respawns) {
        std::printf("  respawn after %.0f m (piece %d)\n", at, static_cast<int>(rider.KindAt(at)));
        for (float back : {0.0f, 15.0f}) {
            PieceKind k = rider.KindAt(at - back);
            EXPECT_NE(k, PieceKind::Curve)
                << "level " << level + 1 << how << ": respawned after leaving the road at " << at << " m, in a bend";
        }
    }
}

TEST_P(KeyRide, ClearsTheLevelAndNeverRunsOffInABend) {
    const int level = GetParam();
    TestRide rider(level);
    rider.Ride(150.0);
    ExpectClearedAndNeverOffInABend(rider, level, "");
}

// A checkpoint is where a player who fell starts again: from rest there the keys still take the
// bend that follows (one at a bank's very entry cannot be ridden out of from a standstill).
TEST_P(KeyRide, TakesEveryBendFromARestartAtItsCheckpoint) {
    const int level = GetParam();
    TestRide rider(level);
    rider.Ride(180.0, true);
    EXPECT_GE(rider.restarted, 1);
    ExpectClearedAndNeverOffInABend(rider, level, " from restarts");
}

// First Ride's two long bends (r 120 m), Loop Hill's loop and flip jump, Ridge Run's banked
// sweeps (r 45 and 50 m, the career's tightest), Windmill Jumps' gaps and right bank (r 90 m),
// Hilltop Sprint's bridge, tunnel and steps and Red Rock Gap's bridges and gap.
INSTANTIATE_TEST_SUITE_P(Career, KeyRide, ::testing::Values(0, 1, 2, 3, 4, 5),
                         [](const auto& param) { return "Level" + std::to_string(param.param + 1); });

// The presses the key rider made on First Ride, as a script for `./play --input-script`: replayed
// open loop it clears the level, and still does with every press a tenth of a second early or
// late, as a player's would be.
TEST(KeyScript, FirstRideReplaysToAClearATenthEarlyOrLate) {
    std::ifstream in(test::SourcePath("tests/career/data/first-ride-keys.json"));
    const nlohmann::json keys = nlohmann::json::parse(in);
    ASSERT_GT(keys["events"].size(), 10u);
    for (double shift : {-0.1, 0.0, 0.1}) {
        SCOPED_TRACE(shift);
        // Every press but the throttle at the start moved by the shift.
        std::string events;
        for (size_t i = 0; i < keys["events"].size(); ++i) {
            nlohmann::json e = keys["events"][i];
            if (i > 0) e["t"] = e["t"].get<double>() + shift;
            events += (i ? "," : "") + e.dump();
        }
        Time::fixedDeltaTime = Time::fixedUnscaledDeltaTime = ProjectSettings::Get().fixedTimestep;
        PlayerPrefsManager::SetSelectedLevel(0);
        test::TestWorld tw(kDt);
        tw.Load("2");
        int respawns = 0;
        carReset::Instance->CarResetEvent.AddListener([&] {
            auto* gc = GameControllerScript::Instance;
            respawns += gc && gc->currentState == GameState::isGamePlay ? 1 : 0;
        });
        tw.PlayInput(events);
        auto* gc = GameControllerScript::Instance;
        for (int f = 0; f < 60 * 40 && gc->currentState != GameState::isLevelClear; ++f) tw.Step();
        EXPECT_EQ(gc->currentState, GameState::isLevelClear);
        EXPECT_EQ(respawns, 0);
    }
}

}  // namespace
}  // namespace nr
