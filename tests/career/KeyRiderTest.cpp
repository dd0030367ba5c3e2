// A rider on the keyboard: the career levels with bends ridden through the arrow keys alone, the
// way a player on a desktop rides them. The rider holds Up, looks along the road and taps or holds
// Left and Right (0.2 s at the least, 1 s at the most before letting go, a decision every 0.1 s),
// and brakes with Down before a bend too quick for the tyres.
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
#include "platform/object/ProjectSettings.h"
#include "platform/object/RunFlags.h"
#include "testkit/SourcePath.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kLateral = 8.0f;  // m/s² the rider plans bends for (a real bike's tyres give about 10)

class KeyRider {
public:
    explicit KeyRider(int level) {
        Time::fixedDeltaTime = Time::fixedUnscaledDeltaTime = ProjectSettings::Get().fixedTimestep;
        RunFlags::autopilot = false;
        PlayerPrefsManager::SetSelectedLevel(level);
        tw.Load("2");
        char name[32];
        std::snprintf(name, sizeof name, "levels/career/level%02d", level);
        desc_ = LevelFileParser::ParseFile(CareerLevelFile(name));
        layout_ = std::make_unique<TrackLayout>(desc_, TrackTheme::Get(desc_.theme));
        root_ = LevelController::Instance->selectedLevel->transform();
        carReset::Instance->CarResetEvent.AddListener([this] {
            if (Playing()) respawns.push_back(distance_);
        });
    }

    // Rides until the level is cleared or `seconds` have gone by.
    void Ride(double seconds) {
        Press("Up", true);
        for (int frame = 0; frame < seconds * 60 && !Cleared(); ++frame) {
            tw.Step();
            // One look and one decision every 0.1 s, on the frames a script's times fall on.
            if (frame % 6 == 5 && Bike()) Decide((frame + 1) * static_cast<double>(kDt));
            Flush();
        }
    }

    bool Cleared() const {
        auto* gc = GameControllerScript::Instance;
        return gc && gc->currentState == GameState::isLevelClear;
    }
    PieceKind KindAt(float d) const {
        for (const LaidPiece& p : layout_->pieces())
            if (d >= p.startDistance && d < p.startDistance + p.length) return p.kind;
        return PieceKind::Straight;
    }
    float Timer() const { return GameControllerScript::Instance->presentLevelTimer; }

    test::TestWorld tw{kDt};
    std::vector<float> respawns;  // where along the track the bike was last seen before each

private:
    bool Playing() const {
        auto* gc = GameControllerScript::Instance;
        return gc && gc->currentState == GameState::isGamePlay;
    }
    BikeControl* Bike() const {
        auto* gc = GameControllerScript::Instance;
        return gc && gc->playerRef ? gc->playerRef->GetComponentInChildren<BikeControl>(true) : nullptr;
    }
    void Press(const std::string& key, bool down) {
        if (!batch_.empty()) batch_ += ",";
        batch_ += "{\"t\": 0, \"key\": \"" + key + "\", \"down\": " + (down ? "true" : "false") + "}";
    }
    void Flush() {
        if (!batch_.empty()) tw.PlayInput(batch_);
        batch_.clear();
    }
    bool Ahead(float from, float length, PieceKind kind) const {
        for (float s = from; s < from + length; s += 2.0f)
            if (KindAt(s) == kind) return true;
        return false;
    }
    // Where along the centre line the bike is: near where it was, else anywhere (after a respawn).
    float Locate(const Vector3& p) const {
        float best = 1e9f, at = distance_;
        auto scan = [&](float from, float to, float step) {
            for (float s = std::max(0.0f, from); s <= std::min(to, layout_->Length()); s += step) {
                float d2 = (layout_->PoseAt(s).position - p).SqrMagnitude();
                if (d2 < best) best = d2, at = s;
            }
        };
        scan(distance_ - 40.0f, distance_ + 80.0f, 0.5f);
        if (best > 400.0f) scan(0.0f, layout_->Length(), 1.0f);
        return at;
    }

    void Decide(double t) {
        BikeControl* b = Bike();
        Transform* self = b->transform();
        const Vector3 pos = root_->InverseTransformPoint(self->position());
        const Vector3 fwd = root_->InverseTransformDirection(self->forward());
        distance_ = Locate(pos);
        const float d = distance_;
        const float v = b->speed / 2.7f;

        // How fast the road ahead lets it go: the sharpest turn within braking sight.
        float sharpest = 0.0f;  // degrees per metre
        for (float s = d; s < d + std::max(40.0f, v * 2.5f); s += 2.0f)
            sharpest = std::max(
                sharpest, std::fabs(Mathf::DeltaAngle(layout_->PoseAt(s).yaw, layout_->PoseAt(s + 4.0f).yaw)) / 4.0f);
        float vmax = sharpest > 0.01f ? std::sqrt(kLateral * Mathf::Rad2Deg / sharpest) : 1e9f;
        // Table-tops at a steady 70: faster overshoots the landing.
        if (Ahead(d, 50.0f, PieceKind::Tabletop)) vmax = std::min(vmax, 20.0f);

        // Brakes: at least 0.3 s on Down, then back on the throttle once slow enough.
        if (!braking_ && v > vmax + 1.5f && b->grounded) {
            Press("Up", false);
            Press("Down", true);
            braking_ = true;
            brakeSince_ = t;
        } else if (braking_ && t - brakeSince_ >= 0.3 - 1e-6 && v < vmax) {
            Press("Down", false);
            Press("Up", true);
            braking_ = false;
        }

        // Steering: at the road's middle a look ahead; hands off in the air.
        const bool straight = !b->grounded || self->up().y < 0.8f;
        const float look = std::clamp(v * 0.8f, 8.0f, 30.0f);
        Vector3 to = layout_->PoseAt(d + look).position - pos;
        to.y = 0.0f;
        const float angle =
            Vector3::SignedAngle(Vector3{fwd.x, 0.0f, fwd.z}.Normalized(), to.Normalized(), Vector3::up());
        const std::string want = straight ? "" : angle > 2.0f ? "Right" : angle < -2.0f ? "Left" : "";
        if (!held_.empty()) {
            const double heldFor = t - heldSince_;
            if ((want != held_ && heldFor >= 0.2 - 1e-6) || heldFor >= 1.0 - 1e-6) {
                Press(held_, false);
                held_.clear();
                releasedAt_ = t;
            }
        } else if (!want.empty() && t - releasedAt_ >= 0.1 - 1e-6) {
            Press(want, true);
            held_ = want;
            heldSince_ = t;
        }
    }

    LevelDescription desc_;
    std::unique_ptr<TrackLayout> layout_;
    Transform* root_ = nullptr;
    std::string batch_, held_;
    double heldSince_ = 0, releasedAt_ = -1, brakeSince_ = 0;
    bool braking_ = false;
    float distance_ = 0.0f;
};

class KeyRide : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { RunFlags::autopilot = false; }
};

TEST_P(KeyRide, ClearsTheLevelAndNeverRunsOffInABend) {
    const int level = GetParam();
    KeyRider rider(level);
    rider.Ride(150.0);
    ASSERT_TRUE(rider.Cleared()) << "level " << level + 1 << " not cleared on the keys";
    std::printf("level %d: cleared on the keys in %.0f s, %zu respawns\n", level + 1, rider.Timer(),
                rider.respawns.size());
    for (float at : rider.respawns) {
        // Off the deck in a bend, or just past one where a bike that ran wide comes down.
        for (float back : {0.0f, 15.0f}) {
            PieceKind k = rider.KindAt(at - back);
            EXPECT_NE(k, PieceKind::Curve)
                << "level " << level + 1 << ": respawned after leaving the road at " << at << " m, in a bend";
        }
    }
}

// First Ride's two long bends (r 120 m) and Ridge Run's banked sweeps, the career's tightest
// (r 45 and 50 m).
INSTANTIATE_TEST_SUITE_P(Career, KeyRide, ::testing::Values(0, 2),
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
