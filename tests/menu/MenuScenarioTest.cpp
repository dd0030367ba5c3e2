/*
 * Plays whole visits through MenuRig, from the start scene to the menu and, in three of the tests,
 * on to a loaded level, clicking objects by their paths. Each test seeds the store or leaves it
 * fresh, loads scene 0, waits in ArriveAt for the menu, then checks the panels, the stored choices
 * or the built level. Seeding has to come before the load, since the menu picks its opening panel
 * from the store. The clicks follow a player's path: one opens the panel that holds the next
 * target, so their order matters.
 */
#include "bike/BikeControl.h"
#include "bike/BikePaintJob.h"
#include "career/GameControllerScript.h"
#include "core/LoadingPanelShowHide.h"
#include "core/PlayerPrefsManager.h"
#include "platform/object/Transform.h"
#include "platform/render/Renderer.h"
#include "menu/MenuRig.h"
#include "platform/object/Debug.h"
#include "platform/object/SceneManager.h"
#include "platform/ui/InputField.h"

using namespace nr;
using namespace nr::test;

namespace {

// Runs until scene `index` is active and the overlay has gone; false after `limit` seconds.
bool ArriveAt(MenuRig& rig, int index, double limit = 12.0) {
    // The limit is turned into steps at 60 to the second, so the default of 12 allows 720 before
    // giving up.
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
        rig.tw.Step();
        // Both conditions are needed: the new scene can be active while the loading overlay still
        // covers it. The two extra steps let the scene run a little before the caller looks at it.
        if (rig.tw->scenes().activeSceneIndex() == index && !LoadingPanelShowHide::Instance()->IsShowing()) {
            rig.tw.Step(2);
            return true;
        }
    }
    return false;
}

TEST(MenuScenario, FirstStartProfileCareerLevelOneRiderAndBike) {
    // The rig is built without loading, because its own load would go straight to the menu scene
    // and skip the start scene that this test begins with.
    MenuRig rig(false);
    rig.tw.Load("0");
    ASSERT_TRUE(ArriveAt(rig, 1));
    // The first visit opens on the profile panel, not the title screen.
    EXPECT_EQ(rig.menu().currentState, MainMenuState::ProfilePanel);
    EXPECT_TRUE(rig.Shown("Canvas/PlayerProfilePanel"));
    EXPECT_FALSE(rig.Shown("Canvas/PlayScreen"));
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 5000);
    EXPECT_TRUE(PlayerPrefsManager::GetUnlockedCharacter(2));
    EXPECT_FALSE(PlayerPrefsManager::GetUnlockedCharacter(3));

    rig.Go("Canvas/PlayerProfilePanel/Box/NameField")->GetComponent<InputField>()->SetText("MAVERICK");
    ASSERT_TRUE(rig.Click("Canvas/PlayerProfilePanel/Box/Pictures/Picture4"));
    ASSERT_TRUE(rig.Click("Canvas/PlayerProfilePanel/Box/SaveButton"));
    EXPECT_FALSE(rig.Shown("Canvas/PlayerProfilePanel"));
    EXPECT_TRUE(rig.Shown("Canvas/PlayScreen"));
    EXPECT_EQ(PlayerPrefsManager::GetPlayerName(), "MAVERICK");
    EXPECT_EQ(PlayerPrefsManager::GetProfilePicture(), 4);

    const std::string clicks[] = {
        "Canvas/PlayScreen/PlayButton",
        "Canvas/ModeSelectionScreen/Cards/Career",
        "Canvas/LevelSelectionScreen/CareerModeLevels/Viewport/Strip/Page1/Level1",
        "Canvas/CharacterSelectionScreen/NextRider",
        "Canvas/CharacterSelectionScreen/NextRider",  // rider 2, owned from the start
        "Canvas/CharacterSelectionScreen/NextButton",
        "Canvas/VehicleSelectionScreen/ConfirmButton",
    };
    for (const std::string& c : clicks) ASSERT_TRUE(rig.Click(c)) << c;
    EXPECT_EQ(rig.menu().currentState, MainMenuState::LoadingScreen);
    ASSERT_TRUE(ArriveAt(rig, 2));
    // Reading with a default of -1 makes a missing key fail, which matters where the expected
    // value is 0: button Level1 is stored as level 0.
    auto store = PrefStore::Instance().Snapshot();
    EXPECT_EQ(store.value("SelectedModeNumber", -1), 1);
    EXPECT_EQ(store.value("Mode_1_SelectedLevel", -1), 0);
    EXPECT_EQ(store.value("SelectedCharacter", -1), 2);
    EXPECT_EQ(store.value("SelectedVehicle", -1), 0);
    EXPECT_EQ(store.value("ShowProfilePanel", -1), 1);
    // The streamed front() is evaluated only when the check fails, so it never reads from an empty
    // list.
    EXPECT_TRUE(Debug::RecordedErrors().empty()) << Debug::RecordedErrors().front();
}

TEST(MenuScenario, SavingTheProfileWithoutANameKeepsTheRidersName) {
    // Nothing typed and blanks alone both keep VEX, while ROSA is stored without the blanks around
    // it.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"", "VEX"}, {"   ", "VEX"}, {"  ROSA ", "ROSA"}};
    for (const auto& c : cases) {
        // Each case gets a new rig and a first visit of its own, because saving the profile closes
        // the panel and later visits open on the title screen.
        MenuRig rig(false);
        rig.tw.Load("0");
        ASSERT_TRUE(ArriveAt(rig, 1));
        rig.Go("Canvas/PlayerProfilePanel/Box/NameField")->GetComponent<InputField>()->SetText(c.typed);
        ASSERT_TRUE(rig.Click("Canvas/PlayerProfilePanel/Box/SaveButton"));
        EXPECT_EQ(PlayerPrefsManager::GetPlayerName(), c.stored) << "typed '" << c.typed << "'";
        EXPECT_TRUE(rig.Shown("Canvas/PlayScreen"));
    }
}

TEST(MenuScenario, LaterVisitsOpenOnTheTitleScreen) {
    MenuRig rig(false);
    PlayerPrefsManager::FirstCheck();
    // A stored true means the profile step is done, whatever the key's name suggests: the first
    // visit ends with it at 1, and the menu then opens on the title screen.
    PlayerPrefsManager::SetShowProfilePanel(true);
    rig.tw.Load("0");
    ASSERT_TRUE(ArriveAt(rig, 1));
    EXPECT_EQ(rig.menu().currentState, MainMenuState::PlayScreen);
    EXPECT_FALSE(rig.Shown("Canvas/PlayerProfilePanel"));
    EXPECT_TRUE(rig.Shown("Canvas/PlayScreen"));
}

TEST(MenuScenario, GarageFromTheTitleThenCareerSkipsTheGarage) {
    MenuRig rig(false);
    PlayerPrefsManager::FirstCheck();
    PlayerPrefsManager::SetShowProfilePanel(true);
    // Bike 1 is unlocked beforehand so that confirming it in the garage stores it without a
    // purchase.
    PlayerPrefsManager::SetUnlockedVehicle(1);
    rig.tw.Load("0");
    ASSERT_TRUE(ArriveAt(rig, 1));
    const std::string clicks[] = {
        "Canvas/PlayScreen/GarageButton",
        "Canvas/VehicleSelectionScreen/NextBike",
        "Canvas/VehicleSelectionScreen/ConfirmButton",  // bike 1 stored, on to the modes
        "Canvas/ModeSelectionScreen/Cards/Career",
        "Canvas/LevelSelectionScreen/CareerModeLevels/Viewport/Strip/Page1/Level1",
        "Canvas/CharacterSelectionScreen/NextButton",  // launches at once
    };
    for (const std::string& c : clicks) ASSERT_TRUE(rig.Click(c)) << c;
    // The bike was confirmed before the level was picked, so the rider screen goes to loading
    // instead of opening the garage a second time.
    EXPECT_EQ(rig.menu().currentState, MainMenuState::LoadingScreen);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedVehicle(), 1);
    ASSERT_TRUE(ArriveAt(rig, 2));
}

TEST(MenuScenario, BoughtBikeWithItsPaintAndRiderIsWhatTheCareerLevelBuilds) {
    MenuRig rig(false);
    PlayerPrefsManager::FirstCheck();
    PlayerPrefsManager::SetShowProfilePanel(true);
    // Adds the difference to what the store holds, so the balance is 100000 whatever the starting
    // sum: 5000 gets 95000 added.
    PlayerPrefsManager::IncreaseCash(100000 - PlayerPrefsManager::GetCash());
    rig.tw.Load("0");
    ASSERT_TRUE(ArriveAt(rig, 1));
    std::vector<std::string> clicks = {"Canvas/PlayScreen/GarageButton"};
    for (int i = 0; i < 5; ++i) clicks.push_back("Canvas/VehicleSelectionScreen/NextBike");
    clicks.insert(clicks.end(), {
                                    "Canvas/VehicleSelectionScreen/BuyButton",
                                    "Canvas/VehicleSelectionScreen/PaintWheel",
                                    "Canvas/VehicleSelectionScreen/PaintWheel",  // paint 2
                                    "Canvas/VehicleSelectionScreen/ConfirmButton",
                                    "Canvas/ModeSelectionScreen/Cards/Career",
                                    "Canvas/LevelSelectionScreen/CareerModeLevels/Viewport/Strip/Page1/Level1",
                                    "Canvas/CharacterSelectionScreen/NextRider",  // rider 1, owned from the start
                                    "Canvas/CharacterSelectionScreen/NextButton",
                                });
    for (const std::string& c : clicks) ASSERT_TRUE(rig.Click(c)) << c;
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 100000 - 75000);
    EXPECT_TRUE(PlayerPrefsManager::GetUnlockedVehicle(5));
    ASSERT_TRUE(ArriveAt(rig, 2));
    ASSERT_EQ(PlayerPrefsManager::GetSelectedVehicle(), 5);
    ASSERT_EQ(PlayerPrefsManager::GetCurrentBikeColor(), 2);
    ASSERT_EQ(PlayerPrefsManager::GetSelectedCharacter(), 1);

    GameControllerScript* gc = GameControllerScript::Instance;
    ASSERT_NE(gc, nullptr);
    GameObject* player = gc->playerRef;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name, "Player5");
    BikeControl* bike = player->GetComponentInChildren<BikeControl>(true);
    ASSERT_NE(bike, nullptr);
    // The chopper's own look and tuning, not bike 0's.
    Transform* fork = bike->transform()->Find("MainBody/Steer/ForkUpL");
    ASSERT_NE(fork, nullptr);
    EXPECT_GT(fork->localEulerAngles().x, 180.0f) << "the raked fork of bike 5";

    // Rider 1 rides; the bike's own rider 0 and the others stay off.
    Transform* seat = bike->transform()->Find("MainBody");
    ASSERT_NE(seat, nullptr);
    for (int k = 0; k < 6; ++k) {
        // The bike's own rider is named plainly Rider and the rest Rider1 to Rider5, so index 0
        // gets no suffix.
        Transform* r = seat->Find(k == 0 ? "Rider" : "Rider" + std::to_string(k));
        ASSERT_NE(r, nullptr) << k;
        EXPECT_EQ(r->gameObject()->activeSelf(), k == 1) << "rider " << k;
    }
    EXPECT_EQ(gc->PlayerCharacter.get(), seat->Find("Rider1")->gameObject());
    EXPECT_EQ(bike->bikeSetting.bikerMan.get(), gc->PlayerCharacter.get()) << "the camera watches the rider riding";

    // The body wears paint 2.
    auto* paint = bike->GetComponent<BikePaintJob>();
    ASSERT_NE(paint, nullptr);
    ASSERT_TRUE(paint->paint());
    EXPECT_EQ(paint->paint()->GetColor("_Color"), paint->paints[2]);
    auto* tank = seat->Find("Tank")->gameObject()->GetComponent<Renderer>();
    ASSERT_NE(tank, nullptr);
    // Compares the material itself, not its colour, so a tank with a separate copy in the same
    // colour would fail.
    EXPECT_EQ(tank->materials.at(0), paint->paint());
    EXPECT_TRUE(Debug::RecordedErrors().empty()) << Debug::RecordedErrors().front();
}

}  // namespace
