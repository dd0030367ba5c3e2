/*
 * Checks what a level clear awards, from three sides: the panel driven directly through
 * LevelCleared, the showroom bike a panel picks when it starts up, and the part count stored when
 * the game controller clears a level. The level reaches the code under test through the selected
 * level in PlayerPrefsManager, so that has to be set before the call. Levels come in runs of five,
 * one bike to a run and one part to a level, and the remainder by five picks the part. The panel
 * and the controller are built on inactive objects and switched on once their fields are filled.
 */
#include <gtest/gtest.h>

#include <string>

#include "career/GameControllerScript.h"
#include "career/LevelClearFirstTime.h"
#include "career/ScorePointsManager.h"
#include "career/ShowroomBike.h"
#include "core/PlayerPrefsManager.h"
#include "platform/store/PrefStore.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

// The reward panel with its texts, pictures, panels and a showroom bike of five one-object parts.
class Reward : public ::testing::Test {
protected:
    // The panel's object stays inactive until its references are in place, so the component does
    // not come alive with half of them null. The step at the end runs one frame before a test body
    // begins.
    void SetUp() override {
        GameObject* go = tw->CreateObject("Reward");
        go->SetActive(false);
        panel = go->AddComponent<LevelClearFirstTime>();
        // Five separate sprites, so comparing pointers later tells which part's picture is
        // showing.
        for (int i = 0; i < 5; ++i) panel->vehicleParts.push_back(std::make_shared<Sprite>());
        panel->vehiclePartsImage = Image_("Picture");
        panel->vehiclePartsNewLevel = Image_("NextPicture");
        panel->progressFill = Image_("Fill");
        panel->vehiclePartsText = Text_("Part");
        panel->progressPercentText = Text_("Percent");
        panel->vehiclePartsNewLevelTMP = Text_("Next");
        panel->newVehicleName = Text_("BikeName");
        // The first finished bike is expected to be ONE, at index 1, so an index that is off by
        // one shows up as ZERO or TWO.
        panel->bikeNames = {"ZERO", "ONE", "TWO"};
        panel->levelClearNormal = tw->CreateObject("Normal");
        panel->levelClearNew = tw->CreateObject("New");
        panel->PartsCam = tw->CreateObject("PartsCam");
        panel->bikeCam = tw->CreateObject("BikeCam");
        panel->DummyBike = tw->CreateObject("Dummy");
        panel->newVehiclePanel = tw->CreateObject("NewBike");
        panel->newVehiclePanel->SetActive(false);
        panel->newVehicleButton = tw->CreateObject("Ok")->AddComponent<Button>();
        GameObject* bike = tw->CreateObject("ShowroomBike");
        showroom = bike->AddComponent<ShowroomBike>();
        // The lists stand in the order the parts are earned, so a list's position here equals the
        // level's remainder by five.
        for (auto* list :
             {&showroom->wheels, &showroom->drivetrain, &showroom->springs, &showroom->handle, &showroom->body})
            list->push_back(tw->CreateObject("Part", bike->transform()));
        // The bike is handed over directly and bikeTemplate stays empty; creating one from a
        // template is tested separately below.
        panel->showroomBike = bike;
        panel->bikeMenu = showroom;
        bike->SetActive(false);
        go->SetActive(true);
        tw.Step();
    }
    Text* Text_(const char* name) { return tw->CreateObject(name)->AddComponent<Text>(); }
    Image* Image_(const char* name) { return tw->CreateObject(name)->AddComponent<Image>(); }

    test::TestWorld tw{1.0f / 60.0f};
    LevelClearFirstTime* panel = nullptr;
    ShowroomBike* showroom = nullptr;
};

TEST_F(Reward, EachLevelOfARunOfFiveEarnsItsPart) {
    struct Row {
        int level;  // index of the level cleared
        const char* part;
        const char* percent;
        float fill;
        const char* next;
        int nextPicture;
        bool newBike;
    };
    // Level 7 has remainder 2: the third part, Springs, (2 + 1) * 20 = 60 percent, and part 3,
    // Handle, comes next. Levels 4 and 19 have remainder 4 and finish a bike, so the next picture
    // wraps round from 5 to 0.
    const Row rows[] = {
        {0, "Wheels", "20%", 0.2f, "Drivetrain", 1, false}, {1, "Drivetrain", "40%", 0.4f, "Springs", 2, false},
        {2, "Springs", "60%", 0.6f, "Handle", 3, false},    {3, "Handle", "80%", 0.8f, "Body", 4, false},
        {4, "Body", "100%", 1.0f, "NEW BIKE", 0, true},     {7, "Springs", "60%", 0.6f, "Handle", 3, false},
        {19, "Body", "100%", 1.0f, "NEW BIKE", 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        // The rows share one panel and nothing else in the loop hides this one. Left open after
        // level 4, it would fail the row for level 7, which expects no new bike.
        panel->newVehiclePanel->SetActive(false);
        PlayerPrefsManager::SetSelectedLevel(r.level + 1);  // the controller has moved on
        panel->LevelCleared(true);
        EXPECT_EQ(panel->vehiclePartsText->text, r.part);
        EXPECT_EQ(panel->progressPercentText->text, r.percent);
        EXPECT_FLOAT_EQ(panel->progressFill->fillAmount, r.fill);
        EXPECT_EQ(panel->vehiclePartsNewLevelTMP->text, r.next);
        EXPECT_EQ(panel->vehiclePartsNewLevel->sprite, panel->vehicleParts[static_cast<size_t>(r.nextPicture)]);
        EXPECT_EQ(panel->vehiclePartsImage->sprite, panel->vehicleParts[static_cast<size_t>(r.level % 5)]);
        EXPECT_EQ(showroom->partsShown, r.level % 5 + 1);
        for (int k = 0; k < 5; ++k) {
            auto* list = std::vector{&showroom->wheels, &showroom->drivetrain, &showroom->springs, &showroom->handle,
                                     &showroom->body}[static_cast<size_t>(k)];
            // Parts add up over the run: after level 7 parts 0, 1 and 2 are visible while 3 and 4
            // stay hidden.
            EXPECT_EQ((*list)[0]->activeSelf(), k <= r.level % 5) << "part " << k;
        }
        EXPECT_TRUE(panel->levelClearNew->activeSelf());
        EXPECT_FALSE(panel->levelClearNormal->activeSelf());
        EXPECT_TRUE(panel->PartsCam->activeSelf());
        EXPECT_FALSE(panel->bikeCam->activeSelf());
        EXPECT_TRUE(panel->showroomBike->activeSelf());
        EXPECT_FALSE(panel->DummyBike->activeSelf());
        EXPECT_EQ(panel->newVehiclePanel->activeSelf(), r.newBike);
        // The name is checked for this row alone: level 19 lies in the fourth run, and bikeNames
        // has just three entries.
        if (r.level == 4) {
            EXPECT_EQ(panel->newVehicleName->text, "ONE");
        }
    }
}

TEST_F(Reward, TheNewBikeButtonWaitsFiveSecondsAndAReplayShowsThePlainPanel) {
    // The stored number is one past the cleared level, so 5 stands for level 4, the last of the
    // first run, which opens the new-bike panel.
    PlayerPrefsManager::SetSelectedLevel(5);
    panel->LevelCleared(true);
    ASSERT_TRUE(panel->newVehiclePanel->activeSelf());
    EXPECT_FALSE(panel->newVehicleButton->interactable);
    panel->CloseNewVehiclePanel();  // not yet clickable
    EXPECT_TRUE(panel->newVehiclePanel->activeSelf());
    // The two runs bracket the wait: 4.9 seconds is still short of five, and 4.9 + 0.2 = 5.1 is
    // past it.
    tw.Run(4.9);
    EXPECT_FALSE(panel->newVehicleButton->interactable);
    tw.Run(0.2);
    EXPECT_TRUE(panel->newVehicleButton->interactable);
    panel->CloseNewVehiclePanel();
    EXPECT_FALSE(panel->newVehiclePanel->activeSelf());

    // Now level 3 counts as cleared, the Handle level, so the part after it is Body.
    PlayerPrefsManager::SetSelectedLevel(4);
    panel->LevelCleared(false);
    EXPECT_FALSE(panel->levelClearNew->activeSelf());
    EXPECT_TRUE(panel->levelClearNormal->activeSelf());
    EXPECT_EQ(panel->vehiclePartsNewLevelTMP->text, "Body");  // the next-part line is always set
}

TEST(RewardShowroom, TakesTheBikeOfTheLevelsRunOfFive) {
    struct Row {
        int selected;
        std::vector<std::string> templates;
        std::string shown;  // name of the created bike, or empty
    };
    // Selected level 7 is in the second run of five and takes the second template. With no
    // templates at all the panel must end up without a bike.
    const Row rows[] = {
        {0, {"career/showroom1", "career/showroom2"}, "Showroom1"},
        {7, {"career/showroom1", "career/showroom2"}, "Showroom2"},
        {7, {"career/showroom1", ""}, "Showroom1"},                   // an empty entry: the one before it
        {40, {"career/showroom1", "career/showroom2"}, "Showroom2"},  // past the end of the list
        {3, {}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.selected);
        // A fresh world for each row keeps the bike of one row from being found in the next.
        test::TestWorld tw{1.0f / 60.0f};
        PlayerPrefsManager::SetSelectedLevel(r.selected);
        GameObject* go = tw->CreateObject("Stand");
        go->SetActive(false);
        auto* panel = go->AddComponent<LevelClearFirstTime>();
        // The templates must be listed before the object is switched on, because the bike is
        // created by the activation and the step after it.
        for (const std::string& t : r.templates) panel->bikeTemplate.push_back(TemplateRef{t});
        go->SetActive(true);
        tw.Step();
        if (r.shown.empty()) {
            EXPECT_FALSE(panel->showroomBike);
            continue;
        }
        ASSERT_TRUE(panel->showroomBike);
        EXPECT_EQ(panel->showroomBike->name, r.shown);
        EXPECT_FALSE(panel->showroomBike->activeSelf());  // hidden until the reward shows it
        EXPECT_TRUE(panel->bikeMenu);
    }
}

// The controller at a clear: the part count it stores and whether the reward panel shows.
class RewardAtClear : public Reward {
protected:
    // The base set-up has to run first, since it creates the panel that is handed to the
    // controller here.
    void SetUp() override {
        Reward::SetUp();
        GameObject* go = tw->CreateObject("GameController");
        go->SetActive(false);
        gc = go->AddComponent<GameControllerScript>();
        gc->FirstTimeLevelClear = panel;
        go->SetActive(true);
        tw.Step();
    }
    // Clears a level the way the game does. Here the argument is the cleared level itself, without
    // the extra one the panel tests add, because the controller moves the selection on. That is
    // also why the level is selected anew on each call.
    void Clear(int level) {
        PlayerPrefsManager::SetSelectedLevel(level);
        gc->SwitchStates(GameState::isGamePlay);
        gc->LevelClear();
    }
    GameControllerScript* gc = nullptr;
};

TEST_F(RewardAtClear, TheFifthLevelBuildsTheBikeAndAReplayShowsNoReward) {
    // Progress left in the store could make level 4 count as a replay, and no reward would show.
    PrefStore::Instance().DeleteAll();
    Clear(4);
    EXPECT_EQ(PlayerPrefsManager::GetVehicleProgress(1), 5);
    EXPECT_TRUE(panel->levelClearNew->activeSelf());
    EXPECT_TRUE(panel->newVehiclePanel->activeSelf());
    EXPECT_EQ(panel->vehiclePartsNewLevelTMP->text, "NEW BIKE");

    // The same level again: no new part, the plain panel.
    panel->newVehiclePanel->SetActive(false);
    // The new-bike panel was hidden by hand just before, so finding it hidden afterwards shows
    // that the replay did not open it again.
    Clear(4);
    EXPECT_FALSE(panel->levelClearNew->activeSelf());
    EXPECT_TRUE(panel->levelClearNormal->activeSelf());
    EXPECT_FALSE(panel->newVehiclePanel->activeSelf());

    // Replaying the first level of a built bike keeps the bike built.
    Clear(0);
    // Level 0 on its own is worth one part, so a plain overwrite would drop the count from 5 to 1.
    EXPECT_EQ(PlayerPrefsManager::GetVehicleProgress(1), 5);
    Clear(7);
    // Levels 5 and 6 were not cleared in this test, yet the count is 3: it follows from the place
    // in the run, 7 % 5 + 1, and not from how many levels were cleared.
    EXPECT_EQ(PlayerPrefsManager::GetVehicleProgress(2), 3);
    EXPECT_TRUE(panel->levelClearNew->activeSelf());
    EXPECT_EQ(panel->vehiclePartsText->text, "Springs");
}

}  // namespace
}  // namespace nr
