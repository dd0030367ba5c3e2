#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bike/BikeControl.h"
#include "career/CareerAutopilot.h"
#include "career/FinalDestination.h"
#include "career/GameControllerScript.h"
#include "career/Level.h"
#include "career/LevelClearFirstTime.h"
#include "career/LevelController.h"
#include "career/glider/GliderController.h"
#include "career/glider/GliderRing.h"
#include "bike/BikeCamera.h"
#include "career/carReset.h"
#include "career/lookAtDest.h"
#include "career/track/CareerTrackTypes.h"
#include "career/track/LevelFileParser.h"
#include "career/track/TrackLayout.h"
#include "career/track/TrackTheme.h"
#include "core/LoadingPanelShowHide.h"
#include "core/PlayerPrefsManager.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/RunFlags.h"
#include "platform/object/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiSystem.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

// The career scene in a test world with a fresh store; the autopilot on or off.
class CareerRun : public ::testing::Test {
protected:
    void Start(int level, bool autopilot) {
        // The game's own fixed step, as a run of the game has it.
        Time::fixedDeltaTime = Time::fixedUnscaledDeltaTime = ProjectSettings::Get().fixedTimestep;
        RunFlags::autopilot = autopilot;
        if (level >= 0) PlayerPrefsManager::SetSelectedLevel(level);
        tw->scenes().AddSceneLoaded([this](int index, const std::string&) { loads.push_back(index); });
        tw.Load("2");
        ui = tw->GetSystem<UiSystem>();
    }
    void TearDown() override { RunFlags::autopilot = false; }

    GameControllerScript* gc() { return GameControllerScript::Instance; }
    BikeControl* bike() {
        return gc() && gc()->playerRef ? gc()->playerRef->GetComponentInChildren<BikeControl>(true) : nullptr;
    }
    // Steps until the condition holds; false after `limit` seconds of game time.
    bool RunUntil(const std::function<bool()>& cond, double limit) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (cond()) return true;
            tw.Step();
        }
        return cond();
    }
    bool InState(GameState s) { return gc() && gc()->currentState == s; }
    // Whether the bike stands on a deck: one within two metres under its root.
    bool OnDeck(BikeControl* b) {
        RaycastHit hit;
        const int mask = static_cast<int>(ProjectSettings::Get().GetMask({"Ground"}));
        return Physics::Raycast(b->transform()->position() + Vector3::up() * 0.5f, Vector3::down(), hit, 2.5f, mask,
                                QueryTriggerInteraction::Ignore);
    }
    int Int(const char* key, int def = -1) { return PrefStore::Instance().GetInt(key, def); }

    test::TestWorld tw{1.0f / 60.0f};
    UiSystem* ui = nullptr;
    std::vector<int> loads;
};

TEST_F(CareerRun, AutopilotClearsLevelOneAndTheStoreHoldsTheResults) {
    Start(-1, true);  // a fresh store selects the first level
    ASSERT_TRUE(RunUntil([&] { return InState(GameState::isLevelClear); }, 90)) << "no clear";
    int score = std::stoi(gc()->gameScoreDisplay->text);
    EXPECT_GT(score, 0);
    EXPECT_EQ(Int("Cash"), score);
    int stars = Int("Level_0_Stars");
    EXPECT_GE(stars, 1);
    EXPECT_LE(stars, 3);
    EXPECT_EQ(Int("Mode_1_SelectedLevel"), 1);
    EXPECT_EQ(Int("Mode_1_Level_1_Unlocked"), 1);
    EXPECT_EQ(Int("LevelsCleared"), 2);
    EXPECT_EQ(Int("Vehicle_1_Progress"), 1);
    EXPECT_EQ(Int("BannerAdCallDBShow"), 1);
    // Two seconds later the clear panel is up; Next goes through the overlay to the next level.
    tw.Run(2.5);
    ASSERT_TRUE(gc()->LevelClearPanel->activeInHierarchy());
    ASSERT_TRUE(ui->ScriptClick("Canvas/LevelClear/Window/LevelClearPanel/Next"));
    EXPECT_EQ(Int("LvlCompleteAdCallDB"), 1);
    loads.clear();
    ASSERT_TRUE(RunUntil([&] { return !loads.empty() && !LoadingPanelShowHide::Instance()->IsShowing(); }, 20));
    EXPECT_EQ(loads.back(), 2);
    ASSERT_TRUE(LevelController::Instance);
    EXPECT_EQ(LevelController::Instance->selectedLevel.get(), LevelController::Instance->allLevels[1].get());
}

// Every career level from a fresh store, one CTest case each so they run side by side: the
// autopilot clears it within the level's one-star time, the first five without a respawn, and
// rides round every loop.
class CareerLevelClear : public CareerRun, public ::testing::WithParamInterface<int> {};

TEST_P(CareerLevelClear, AutopilotClearsWithinTheOneStarTime) {
    const int level = GetParam();
    Start(level, true);
    ASSERT_TRUE(LevelController::Instance);
    ASSERT_EQ(LevelController::Instance->allLevels.size(), 20u);
    Level* opened = LevelController::Instance->selectedLevel;
    ASSERT_TRUE(opened) << "level not opened";
    ASSERT_TRUE(opened->HasOwnStarTimes());
    int respawns = 0, respawnsPastTheLine = 0;
    bool pastTheLine = false;
    carReset::Instance->CarResetEvent.AddListener([&] {
        respawns += InState(GameState::isGamePlay) ? 1 : 0;
        respawnsPastTheLine += pastTheLine ? 1 : 0;
    });
    ASSERT_TRUE(RunUntil([&] { return InState(GameState::isGamePlay); }, 15)) << "never started";
    const float limit = opened->Star1Time;
    // A level's loops (decks named after the piece) are ridden round, upside down on the wheels
    // at the top, not jumped past.
    int loops = 0;
    for (BoxCollider* box : FindObjectsOfType<BoxCollider>())
        if (Transform* deck = box->transform()->parent(); deck && deck->gameObject()->name.rfind("loop_", 0) == 0)
            loops += box->gameObject()->name == "Box0";
    int framesInverted = 0;
    // Past the finish line the bike is braked to a stop on the run-out: it stays on the deck
    // under the outro and the level-clear dialogue, and is never respawned there. (On a glider
    // level the bike was put away at the launch.)
    int framesOffTheDeck = 0;
    auto watchPastTheLine = [&] {
        pastTheLine = pastTheLine || InState(GameState::isReachedFinishLine);
        if (BikeControl* b = bike(); pastTheLine && b && b->gameObject()->activeInHierarchy() && !OnDeck(b))
            ++framesOffTheDeck;
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            if (BikeControl* b = bike(); b && b->grounded && b->transform()->up().y < -0.9f) ++framesInverted;
            watchPastTheLine();
            return InState(GameState::isLevelClear);
        },
        limit + 2))
        << "not cleared in " << limit;
    EXPECT_TRUE(pastTheLine);
    // On to the clear panel, two seconds after the clear.
    RunUntil(
        [&] {
            watchPastTheLine();
            return false;
        },
        2.5);
    EXPECT_EQ(respawnsPastTheLine, 0) << "respawned after the finish line";
    EXPECT_EQ(framesOffTheDeck, 0) << "off the run-out after the finish line";
    if (BikeControl* b = bike(); b && b->gameObject()->activeInHierarchy()) {
        EXPECT_LT(b->speed, 1.0f) << "still rolling under the clear panel";
    }
    if (loops > 0) {
        EXPECT_GT(framesInverted, 0) << "the loop was not ridden";
    }
    const float seconds = gc()->presentLevelTimer;
    // Printed for calibrating the level's star times.
    std::printf("level %d: cleared in %.0f s (stars %.0f/%.0f/%.0f), %d respawns, %d loops, %d frames upside down\n",
                level + 1, seconds, opened->Star3Time, opened->Star2Time, limit, respawns, loops, framesInverted);
    EXPECT_LE(seconds, limit);
    EXPECT_GE(Int(("Level_" + std::to_string(level) + "_Stars").c_str()), 1);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedLevel(), level + 1);
    if (level < 5) {
        EXPECT_EQ(respawns, 0) << "the first five levels are ridden clean";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CareerLevelClear, ::testing::Range(0, 20),
                         [](const ::testing::TestParamInfo<int>& param) {
                             char name[16];
                             std::snprintf(name, sizeof name, "Level%02d", param.param);
                             return std::string(name);
                         });

// The road the autopilot reads once and then rides by, checked against the laid-out track: on
// straights and beams its middles lie on the centre line at deck height and its widths
// are the deck's, so reading a stretch once loses nothing a fan from the bike would have found.
class AutopilotRoadRead : public CareerRun, public ::testing::WithParamInterface<int> {};

TEST_P(AutopilotRoadRead, LiesOnTheCentreLineWithTheDecksWidth) {
    const int level = GetParam();
    Start(level, true);
    ASSERT_TRUE(RunUntil([&] { return InState(GameState::isLevelClear); }, 120)) << "no clear";
    const CareerAutopilot* pilot = bike() ? bike()->GetComponent<CareerAutopilot>() : nullptr;
    ASSERT_TRUE(pilot);
    LevelDescription d = LevelFileParser::ParseFile(
        CareerLevelFile("levels/career/level" + std::string(level < 10 ? "0" : "") + std::to_string(level)));
    TrackLayout layout(d, TrackTheme::Get(d.theme));
    int checked = 0;
    for (const auto& chain : pilot->road()) {
        for (const auto& node : chain.nodes) {
            // The nearest point of the centre line, to a few centimetres.
            float best = 0, bestD = 1e30f;
            for (float s = 0; s <= layout.Length(); s += 0.5f) {
                float dd = (layout.PoseAt(s).position - node.centre).SqrMagnitude();
                if (dd < bestD) bestD = dd, best = s;
            }
            for (float s = best - 0.5f; s <= best + 0.5f; s += 0.02f) {
                float dd = (layout.PoseAt(s).position - node.centre).SqrMagnitude();
                if (dd < bestD) bestD = dd, best = s;
            }
            const LaidPiece* piece = nullptr;
            for (const LaidPiece& p : layout.pieces())
                // (Four metres in from either end: a fan read just past a join can still reach
                // the wider deck before it.)
                if (best >= p.startDistance + 4.0f && best <= p.startDistance + p.length - 4.0f) piece = &p;
            // How far off the middle, the deck height and the width it may read (m). (A banked
            // bend's deck is tilted across the rays, which see it narrower and off its middle:
            // bends are left out.)
            struct Tolerance {
                PieceKind kind;
                float aside, height, width;
            };
            static const Tolerance kTolerances[] = {{PieceKind::Straight, 0.15f, 0.1f, 0.3f},
                                                    {PieceKind::Beam, 0.1f, 0.1f, 0.2f}};
            const Tolerance* tol = nullptr;
            for (const Tolerance& t : kTolerances)
                if (piece && piece->kind == t.kind) tol = &t;
            if (!tol) continue;
            TrackPose pose = layout.PoseAt(best);
            SCOPED_TRACE(::testing::Message() << "node at " << best << " m, piece on line " << piece->line);
            EXPECT_LT(std::fabs(Vector3::Dot(node.centre - pose.position, pose.Right())), tol->aside);
            EXPECT_LT(std::fabs(node.centre.y - pose.position.y), tol->height);
            EXPECT_NEAR(node.width, piece->width, tol->width);
            ++checked;
        }
    }
    EXPECT_GT(checked, 100) << "too little of the road was read";
}

// A plain ride, a banked sweep with table-tops, and beams 2.6 and 2.2 m wide.
INSTANTIATE_TEST_SUITE_P(Career, AutopilotRoadRead, ::testing::Values(0, 2, 8));

TEST_F(CareerRun, AfterTheLastLevelAllLevelsAreCompleted) {
    tw.Load("2");
    const int last = static_cast<int>(LevelController::Instance->allLevels.size()) - 1;
    Start(last, true);
    ASSERT_TRUE(RunUntil([&] { return InState(GameState::isLevelClear); }, 200)) << "last level not cleared";
    EXPECT_EQ(PlayerPrefsManager::GetSelectedLevel(), last + 1);
    tw.Run(2.5);
    ASSERT_TRUE(ui->ScriptClick("Canvas/LevelClear/Window/LevelClearPanel/Next"));
    tw.Run(1);
    EXPECT_TRUE(gc()->AllLevelsCompletedPanel->activeInHierarchy());
    EXPECT_EQ(gc()->currentState, GameState::isLoading);
    // The next start shows the panel and sets nothing up.
    tw.Load("2");
    tw.Run(1);
    EXPECT_TRUE(gc()->AllLevelsCompletedPanel->activeInHierarchy());
    EXPECT_FALSE(gc()->playerRef);
}

TEST_F(CareerRun, PauseResumeRestartAndQuitToTheMenuGoThroughTheOverlay) {
    Start(0, false);
    ASSERT_TRUE(RunUntil([&] { return InState(GameState::isGamePlay); }, 10));
    float timerBefore = gc()->presentLevelTimer;
    ASSERT_TRUE(ui->ScriptClick("Canvas/Gameplay/PauseButton"));
    tw.Step();
    EXPECT_EQ(gc()->currentState, GameState::isPause);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(gc()->pauseDialogue->activeSelf());
    EXPECT_FALSE(gc()->gameplayDialogue->activeSelf());
    tw.Run(3);  // the timer stands still while paused
    EXPECT_EQ(gc()->presentLevelTimer, timerBefore);

    ASSERT_TRUE(ui->ScriptClick("Canvas/Pause/Window/Resume"));
    tw.Step();
    EXPECT_EQ(gc()->currentState, GameState::isGamePlay);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(gc()->pauseDialogue->activeSelf());

    ASSERT_TRUE(ui->ScriptClick("Canvas/Gameplay/PauseButton"));
    tw.Step();
    ASSERT_TRUE(ui->ScriptClick("Canvas/Pause/Window/Restart"));
    loads.clear();
    ASSERT_TRUE(RunUntil([&] { return !loads.empty() && !LoadingPanelShowHide::Instance()->IsShowing(); }, 20));
    EXPECT_EQ(loads.back(), 2);
    EXPECT_EQ(Time::timeScale, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return InState(GameState::isGamePlay); }, 10));

    ASSERT_TRUE(ui->ScriptClick("Canvas/Gameplay/PauseButton"));
    tw.Step();
    ASSERT_TRUE(ui->ScriptClick("Canvas/Pause/Window/Menu"));
    tw.Step();
    EXPECT_TRUE(LoadingPanelShowHide::Instance()->IsShowing());
    loads.clear();
    ASSERT_TRUE(RunUntil([&] { return !loads.empty() && !LoadingPanelShowHide::Instance()->IsShowing(); }, 20));
    EXPECT_EQ(loads.back(), 1);
    EXPECT_EQ(tw->scenes().activeSceneIndex(), 1);
}

TEST_F(CareerRun, FallingOffTheTrackRespawnsAtTheLastCheckpointUprightAndAtRest) {
    Start(0, true);
    ASSERT_TRUE(RunUntil([&] { return InState(GameState::isGamePlay); }, 10));
    Transform* spawn = gc()->instPoint;
    ASSERT_TRUE(RunUntil([&] { return carReset::Instance->closestTransform.get() != spawn; }, 40)) << "no checkpoint";
    Vector3 point = carReset::Instance->closestTransform->position();
    // The rider takes over from the autopilot and steers off the edge at full throttle.
    BikeControl* b = bike();
    Object::Destroy(b->GetComponent<CareerAutopilot>());
    tw.Step();
    b->accelFwd = 1.0f;
    b->steerAmount = -1.0f;
    int resets = 0;
    carReset::Instance->CarResetEvent.AddListener([&] { ++resets; });
    ASSERT_TRUE(RunUntil([&] { return resets > 0; }, 20)) << "never fell off";
    b->accelFwd = 0.0f;
    b->steerAmount = 0.0f;
    tw.Step();
    // Bike, wheels and rider all fall into the volume together: that is one respawn.
    EXPECT_EQ(resets, 1);
    Rigidbody* body = b->GetComponent<Rigidbody>();
    Vector3 p = b->transform()->position();
    EXPECT_NEAR(p.x, point.x, 0.05f);
    EXPECT_NEAR(p.z, point.z, 0.05f);
    EXPECT_GT(b->transform()->up().y, 0.999f);
    // One physics step after the reset: only what that step's gravity and wheel contact gave it.
    EXPECT_LT(body->velocity().Magnitude(), 1.0f);
    EXPECT_LT(body->angularVelocity().Magnitude(), 0.5f);
    // It stays on the road where it was put back.
    tw.Run(2);
    EXPECT_GT(b->transform()->position().y, -1.0f);
}

// Thrown far clear of the track (off a loop's side at speed), where no deck or tile is under it,
// the bike still comes back to the last respawn point.
TEST_F(CareerRun, ABikeThrownFarOffTheLevelIsCaughtAndRespawned) {
    Start(0, true);
    ASSERT_TRUE(RunUntil([&] { return InState(GameState::isGamePlay); }, 10));
    BikeControl* b = bike();
    Object::Destroy(b->GetComponent<CareerAutopilot>());
    tw.Step();
    Vector3 spawn = carReset::Instance->closestTransform->position();
    Rigidbody* body = b->GetComponent<Rigidbody>();
    body->SetPosition(spawn + Vector3{500.0f, 40.0f, 300.0f});
    body->SetVelocity(Vector3{0.0f, 10.0f, 0.0f});
    int resets = 0;
    carReset::Instance->CarResetEvent.AddListener([&] { ++resets; });
    ASSERT_TRUE(RunUntil([&] { return resets > 0; }, 30)) << "still falling";
    tw.Step();
    EXPECT_EQ(resets, 1);
    EXPECT_LT((b->transform()->position() - spawn).Magnitude(), 0.5f);
}

// Over the line far faster than any level's last straight allows (200 km/h, more than the
// run-out's usual braking stops in its length), the bike is braked harder and still stands on
// the run-out with no respawn; the guide arrow is put away.
TEST_F(CareerRun, ABikeOverTheLineFlatOutStandsOnTheRunOut) {
    Start(0, false);
    ASSERT_TRUE(RunUntil([&] { return InState(GameState::isGamePlay); }, 10));
    FinalDestination* finish = FindObjectOfType<FinalDestination>();
    ASSERT_TRUE(finish);
    EXPECT_GE(finish->runOut, 100.0f);
    Transform* line = finish->transform();
    const Vector3 along = line->forward();
    BikeControl* b = bike();
    Rigidbody* body = b->GetComponent<Rigidbody>();
    body->SetPosition(line->position() - along * 15.0f);
    body->SetRotation(Quaternion::LookRotation(along));
    body->SetVelocity(along * (200.0f / 3.6f));
    int resets = 0;
    carReset::Instance->CarResetEvent.AddListener([&] { ++resets; });
    int offTheDeck = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            offTheDeck += OnDeck(b) ? 0 : 1;
            return InState(GameState::isLevelClear);
        },
        10));
    RunUntil(
        [&] {
            offTheDeck += OnDeck(b) ? 0 : 1;
            return false;
        },
        3);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(offTheDeck, 0);
    EXPECT_LT(b->speed, 1.0f);
    // Nothing is left for the guide arrow to point at: it does not hang over the bike in the outro.
    lookAtDest* arrow = FindObjectOfType<lookAtDest>(true);
    ASSERT_TRUE(arrow);
    EXPECT_FALSE(arrow->gameObject()->activeInHierarchy());
    const float past = Vector3::Dot(b->transform()->position() - line->position(), along);
    EXPECT_GT(past, 20.0f);
    EXPECT_LT(past, finish->runOut - FinalDestination::kRunOutMargin * 0.5f) << "stands at the very end of the deck";
    std::printf("over the line at 200 km/h: stands %.0f m past it, %.0f m short of the deck's end\n", past,
                finish->runOut - past);
}

// The two glider levels from a fresh store: the autopilot rides up to the launch lip, the bike
// turns into the glider, which flies through every ring of the course (level 19's is a slalom)
// down to the landing pad with the same inputs a player has. The first clear shows the reward
// panel; clearing the level again does not.
TEST_F(CareerRun, AutopilotFliesTheGliderLevelsAndOnlyTheFirstClearIsRewarded) {
    for (int level : {13, 18}) {
        SCOPED_TRACE(level);
        PrefStore::Instance().DeleteAll();
        for (bool first : {true, false}) {
            SCOPED_TRACE(first);
            Start(level, true);
            GliderController* glider = nullptr;
            ASSERT_TRUE(RunUntil(
                [&] {
                    if (gc() && gc()->playerRef && !glider)
                        glider = gc()->playerRef->GetComponentInChildren<GliderController>(true);
                    return glider && glider->started;
                },
                120))
                << "never reached the launch lip";
            EXPECT_TRUE(gc()->cameraObj->isGlider);
            EXPECT_FALSE(gc()->SpeedoMeter->activeSelf());
            const std::vector<GliderRing*> rings = FindObjectsOfType<GliderRing>();  // the open level's
            ASSERT_GT(rings.size(), 4u);
            ASSERT_TRUE(RunUntil([&] { return InState(GameState::isLevelClear); }, 90)) << "the flight did not finish";
            // Every ring flown through, none only passed over as missed.
            std::string missed;
            for (GliderRing* r : rings)
                if (!r->passed || r->idleLook->activeSelf()) missed += " " + r->gameObject()->name;
            EXPECT_EQ(missed, "") << "rings missed";
            EXPECT_EQ(PlayerPrefsManager::GetSelectedLevel(), level + 1);
            EXPECT_EQ(PlayerPrefsManager::GetVehicleProgress(level / 5 + 1), level % 5 + 1);
            LevelClearFirstTime* reward = gc()->FirstTimeLevelClear;
            ASSERT_TRUE(reward);
            EXPECT_EQ(reward->levelClearNew->activeSelf(), first);
            EXPECT_EQ(reward->levelClearNormal->activeSelf(), !first);
            EXPECT_EQ(reward->PartsCam->activeSelf(), first);
            if (first) {
                EXPECT_EQ(reward->vehiclePartsText->text, LevelClearFirstTime::Step(level % 5).part);
            }
        }
    }
}

}  // namespace
}  // namespace nr
