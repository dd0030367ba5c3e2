/*
 * Builds small level trees by hand and runs the level controller, the game controller and the
 * checkpoint chain on them in a test world. MakeLevel returns the pieces of one tree, and
 * CareerScene puts the controllers over a list of such trees. The selected level has to be stored
 * before the controllers' object is activated, and the world then has to step before a test reads
 * which level opened. From there the tests follow a sound level into play, a faulty one into the
 * error log, and the arrow from checkpoint to checkpoint.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "career/Checkpoints.h"
#include "career/FinalDestination.h"
#include "career/GameControllerScript.h"
#include "career/Level.h"
#include "career/LevelController.h"
#include "career/carReset.h"
#include "career/enterCheckpoint.h"
#include "career/lookAtDest.h"
#include "core/LevelEventResponse.h"
#include "core/PlayerPrefsManager.h"
#include "platform/object/Debug.h"
#include "platform/physics/BoxCollider.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

// A level tree as a builder makes it: start point, elements with a checkpoint chain and a finish.
struct LevelRig {
    // Plain pointers into the test world, which creates the objects; a rig must not be used after
    // its world is gone.
    Level* level = nullptr;
    GameObject* chain = nullptr;
    std::vector<GameObject*> cps;
    // Stays null when the level is made without a finish.
    GameObject* finish = nullptr;
};

// Checkpoints stand 50 apart along z, so three of them lie at 50, 100 and 150, well short of the
// finish at 500. The distinct z values let a test tell from a position alone which checkpoint it
// belongs to.
LevelRig MakeLevel(World& w, const std::string& name, int checkpoints, bool withFinish = true) {
    LevelRig r;
    GameObject* root = w.CreateObject(name);
    r.level = root->AddComponent<Level>();
    GameObject* start = w.CreateObject("StartPoint", root->transform());
    start->transform()->SetPosition({0, 0.9f, 0});
    r.level->instantiationPoint = start->transform();
    GameObject* elements = w.CreateObject("Elements", root->transform());
    r.level->levelElements = elements;
    r.chain = w.CreateObject("Checkpoints", elements->transform());
    r.chain->AddComponent<Checkpoints>();
    for (int i = 0; i < checkpoints; ++i) {
        GameObject* cp = w.CreateObject("CP" + std::to_string(i + 1), r.chain->transform());
        cp->transform()->SetPosition({0, 1, 50.0f * static_cast<float>(i + 1)});
        auto* box = cp->AddComponent<BoxCollider>();
        box->isTrigger = true;
        cp->AddComponent<enterCheckpoint>();
        r.cps.push_back(cp);
    }
    if (withFinish) {
        r.finish = w.CreateObject("Finish", elements->transform());
        r.finish->transform()->SetPosition({0, 1, 500});
        r.finish->AddComponent<FinalDestination>();
    }
    return r;
}

// A sound level reports an empty list, and a level with one piece taken away reports exactly one
// fault, so a single missing piece must not set off further messages.
TEST(CareerLevel, ConfigurationFaultsNameTheMissingPiece) {
    struct Case {
        const char* what;
        std::function<void(LevelRig&)> spoil;
        const char* fault;  // empty: the level is sound
    };
    // The gap case removes only the component of cps[1] and leaves its object in the chain. The
    // fault counts children from one, hence "child 2".
    const Case cases[] = {
        {"sound", [](LevelRig&) {}, ""},
        {"no finish", [](LevelRig& r) { Object::Destroy(r.finish); }, "no finish"},
        {"gap", [](LevelRig& r) { Object::Destroy(r.cps[1]->GetComponent<enterCheckpoint>()); },
         "gap in the checkpoint chain: child 2"},
        {"no chain", [](LevelRig& r) { Object::Destroy(r.chain); }, "no checkpoint chain"},
        {"no start", [](LevelRig& r) { r.level->instantiationPoint = nullptr; }, "no start point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld tw;
        LevelRig r = MakeLevel(tw.world(), "Level_1", 3);
        c.spoil(r);
        tw.Step();  // deferred destruction
        auto faults = r.level->ConfigurationFaults();
        // The message after EXPECT_TRUE is evaluated only on failure, so front() is not called on
        // an empty list.
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            ASSERT_EQ(faults.size(), 1u);
            // Matches part of the message, so text may be added around the phrase without breaking
            // the test.
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        }
    }
}

// The level controller and the game controller on one object, as in the scene.
struct CareerScene {
    // The object is inactive while its components are added and wired, and is activated last, so
    // activation finds the references and the level list already in place.
    explicit CareerScene(test::TestWorld& tw, std::vector<LevelRig> levels, int selected) {
        PlayerPrefsManager::SetSelectedLevel(selected);
        GameObject* spawn = tw->CreateObject("Spawn");
        GameObject* go = tw->CreateObject("GameController");
        go->SetActive(false);
        gc = go->AddComponent<GameControllerScript>();
        gc->instPoint = spawn->transform();
        completed = tw->CreateObject("AllLevelsCompleted");
        completed->SetActive(false);
        gc->AllLevelsCompletedPanel = completed;
        lc = go->AddComponent<LevelController>();
        lc->gameController = gc;
        lc->instPoint = spawn->transform();
        // The order of this list gives the levels their numbers: a selected level of 0 means the
        // first entry.
        for (auto& l : levels) lc->allLevels.push_back(l.level);
        go->AddComponent<carReset>();
        go->SetActive(true);
    }
    GameControllerScript* gc = nullptr;
    LevelController* lc = nullptr;
    GameObject* completed = nullptr;
};

// With two levels in the list, 1 selects the second and 2 lies one past the end.
TEST(CareerLevel, TheSelectedLevelOpensAloneAndBeyondTheLastShowsAllCompleted) {
    for (int selected : {1, 2}) {
        SCOPED_TRACE(selected);
        test::TestWorld tw;
        LevelRig a = MakeLevel(tw.world(), "Level_1", 1), b = MakeLevel(tw.world(), "Level_2", 1);
        GameObject* sign = tw->CreateObject("ClosedSign", b.level->transform());
        b.level->toClose.push_back(sign);
        // An off-centre start shows that the spawn point really moved: its x must become 7.
        b.level->instantiationPoint->SetPosition({7, 0.9f, 3});
        CareerScene scene(tw, {a, b}, selected);
        tw.Step();
        EXPECT_FALSE(a.level->levelElements->activeSelf());
        EXPECT_FALSE(a.level->currentLevel);
        if (selected == 1) {
            EXPECT_TRUE(b.level->levelElements->activeSelf());
            EXPECT_TRUE(b.level->currentLevel);
            EXPECT_FALSE(sign->activeSelf());
            EXPECT_EQ(scene.gc->currentLevel.get(), b.level);
            EXPECT_NEAR(scene.gc->instPoint->position().x, 7.0f, 1e-4f);
            EXPECT_FALSE(scene.completed->activeSelf());
            // Level-scoped responses answer for the open level only.
            ASSERT_TRUE(LevelEventResponse::IsLevelBeingPlayed);
            EXPECT_TRUE(LevelEventResponse::IsLevelBeingPlayed(b.level->levelElements));
            EXPECT_FALSE(LevelEventResponse::IsLevelBeingPlayed(a.level->levelElements));
        } else {
            EXPECT_FALSE(b.level->levelElements->activeSelf());
            // No level opened, so the sign in toClose was left alone.
            EXPECT_TRUE(sign->activeSelf());
            EXPECT_TRUE(scene.completed->activeSelf());
            EXPECT_TRUE(scene.lc->noLevelOpened);
        }
    }
}

TEST(CareerLevel, AFaultyLevelIsNotOpenedAndTheLogSaysWhy) {
    test::TestWorld tw;
    // Errors are recorded globally, so those of earlier tests are dropped before this one looks
    // for its own.
    Debug::ClearRecorded();
    LevelRig a = MakeLevel(tw.world(), "Ramps", 2, /*withFinish=*/false);
    CareerScene scene(tw, {a}, 0);
    tw.Step();
    EXPECT_FALSE(a.level->levelElements->activeSelf());
    EXPECT_TRUE(scene.lc->noLevelOpened);
    EXPECT_FALSE(scene.gc->playerRef);
    bool named = false;
    // One message must hold all three parts. The level is selected as 0 but named "Career level
    // 1", because the log counts from one.
    for (const auto& e : Debug::RecordedErrors())
        named |= e.find("Career level 1") != std::string::npos && e.find("Ramps") != std::string::npos &&
                 e.find("no finish") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST(CareerLevel, TheArrowLeadsThroughTheCheckpointsInOrderThenToTheFinish) {
    test::TestWorld tw;
    LevelRig a = MakeLevel(tw.world(), "Level_1", 3);
    GameObject* arrowGo = tw->CreateObject("Arrow");
    auto* arrow = arrowGo->AddComponent<lookAtDest>();
    CareerScene scene(tw, {a}, 0);
    GameObject* rider = tw->CreateObject("Bike");
    rider->tag = "Player";
    auto* riderBox = rider->AddComponent<BoxCollider>();
    tw.Step(2);
    auto cps = a.cps;
    ASSERT_EQ(arrow->Target.get(), cps[0]->transform());
    // Only the target checkpoint's trigger is live: C cannot be taken before A.
    EXPECT_TRUE(cps[0]->GetComponent<BoxCollider>()->enabled);
    EXPECT_FALSE(cps[2]->GetComponent<BoxCollider>()->enabled);
    for (size_t i = 0; i < cps.size(); ++i) {
        SCOPED_TRACE(i);
        // Calls the trigger handler directly with the rider's collider, so the test needs no
        // physics contact and no movement of the bike.
        cps[i]->GetComponent<enterCheckpoint>()->OnTriggerEnter(riderBox);
        // After the last checkpoint there is no next one, and the arrow must turn to the finish.
        Transform* next = i + 1 < cps.size() ? cps[i + 1]->transform() : a.finish->transform();
        EXPECT_EQ(arrow->Target.get(), next);
        // The respawn point is the checkpoint just passed.
        ASSERT_TRUE(carReset::Instance->closestTransform);
        // Has to be read before the run below, while the passed checkpoint still exists.
        EXPECT_NEAR(carReset::Instance->closestTransform->position().z, cps[i]->transform()->position().z, 1e-4f);
        tw.Run(1.2);  // the passed checkpoint is gone after 1.1 s
        // Three checkpoints leave 2, then 1, then 0 children as they are passed.
        EXPECT_EQ(a.chain->transform()->childCount(), static_cast<int>(cps.size() - i - 1));
    }
}

}  // namespace
}  // namespace nr
