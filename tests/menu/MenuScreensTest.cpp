/*
 * Tests launches, level grids, mode cards, the header, free cash and the keys in the real menu
 * scene, mostly against the store. A typical test builds a MenuRig, unloaded when values must be
 * seeded first, fills the store, loads the scene, drives the menu through handlers, components or
 * clicks, and compares what the objects show. Seeding comes before the load because the checks
 * expect the scene to come up with those values. Scripts act on frames, so steps or timed runs sit
 * between many actions and their visible results. Store, input state and overlay are reached
 * through global accessors, not through the rig.
 */
#include <functional>

#include "career/StarCont.h"
#include "core/LoadingPanelShowHide.h"
#include "core/PlayerPrefsManager.h"
#include "menu/BikerCharactersSelection.h"
#include "menu/CashHeaderController.h"
#include "menu/HeaderController.h"
#include "menu/MenuKeyNavigation.h"
#include "menu/MenuRig.h"
#include "menu/ModeButtonCheck.h"
#include "menu/ScrollRectSnap.h"
#include "menu/VehicleSelection.h"
#include "menu/levelObject.h"
#include "platform/device/Device.h"
#include "platform/input/InputState.h"
#include "platform/input/InputSystem.h"
#include "platform/object/Debug.h"
#include "platform/object/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "services/PPMAdCaller.h"

using namespace nr;
using namespace nr::test;

namespace {

const std::string kCareer = "Canvas/LevelSelectionScreen/CareerModeLevels/Viewport/Strip/";
const std::string kFun = "Canvas/LevelSelectionScreen/FunModeLevels/Viewport/Content/";

// The page whose button is marked as the current one; -1 unless exactly one is.
int MarkedPage(const ScrollRectSnap& snap) {
    // The loop keeps the last hit, so the count is what catches a second mark: pages 1 and 3 both
    // lit leave marked at 3 but return -1.
    int marked = -1, count = 0;
    for (size_t i = 0; i < snap.currentPageMarks.size(); ++i)
        if (snap.currentPageMarks[i] && snap.currentPageMarks[i]->activeInHierarchy()) {
            marked = static_cast<int>(i);
            ++count;
        }
    return count == 1 ? marked : -1;
}

// Launch rows: what each start writes, which scene comes, after which wait.
TEST(MenuLaunch, RowsWriteTheChoiceAndChangeSceneAfterTheirWait) {
    struct Row {
        const char* row;
        int mode;
        std::function<void(MenuRig&)> start;
        std::map<std::string, int> writes;  // store values after the start
        int scene;
        float wait;
        bool funFlag;
    };
    // Returns a closure that holds the level by value, so it stays valid in the table after this
    // lambda has returned.
    auto throughRiderAndGarage = [](int level) {
        return [level](MenuRig& rig) {
            rig.menu().selectLevel(level);
            BikerCharactersSelection::Instance->NextBike();
            BikerCharactersSelection::Instance->NextBike();  // rider 2
            rig.menu().CharacterSelectionOptions(1);         // rider stored, garage opens
            VehicleSelection::Instance->NextBike();          // bike 1 shown
            rig.menu().carSelectionOptions(2);
            rig.menu().carSelectionOptions(1);  // confirm
        };
    };
    const Row rows[] = {
        {"C",
         1,
         throughRiderAndGarage(3),
         {{"Mode_1_SelectedLevel", 3}, {"SelectedCharacter", 2}, {"SelectedVehicle", 1}},
         2,
         4.0f,
         false},
        {"R", 5, throughRiderAndGarage(0), {{"SelectedCharacter", 2}, {"SelectedVehicle", 1}}, 5, 5.0f, false},
        {"F",
         2,
         [](MenuRig& rig) {
             rig.menu().modeSelectionScreenOptions(1);  // the fun grid shows and reads the store
             rig.tw.Step(2);
             rig.Go(kFun + "Course1")->GetComponent<levelObject>()->LevelSelect();
         },
         {{"Mode_2_SelectedLevel", 0}},
         3,
         1.0f,
         true},
        {"E", 4, [](MenuRig& rig) { rig.menu().modeSelectionScreenOptions(2); }, {}, 4, 1.0f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        MenuRig rig(false);
        PlayerPrefsManager::FirstCheck();
        // Bike 1 and fun course 0 must be open before the starts use them, as a locked tile
        // ignores a press.
        PlayerPrefsManager::SetUnlockedVehicle(1);
        PlayerPrefsManager::SetFunModeLevelUnlock(0);
        PlayerPrefsManager::SetSelectedModeNumber(r.mode);
        rig.Load();
        // Taken after the load, so anything the scene stores while starting is not counted as
        // written by the row.
        auto before = PrefStore::Instance().Snapshot();
        r.start(rig);
        EXPECT_EQ(rig.menu().currentState, MainMenuState::LoadingScreen);
        auto after = PrefStore::Instance().Snapshot();
        for (auto& [key, value] : r.writes) EXPECT_EQ(after.value(key, -1), value) << key;
        if (r.writes.empty()) {
            EXPECT_EQ(after, before) << "this start writes nothing";
        }
        LoadingPanelShowHide* overlay = LoadingPanelShowHide::Instance();
        ASSERT_TRUE(overlay->isSceneChangeReq);
        EXPECT_FLOAT_EQ(overlay->shownFor(), overlay->afterLoadTime + r.wait);
        EXPECT_EQ(overlay->isFunModeScene, r.funFlag);
        double t0 = Time::unscaledTime, arrived = -1;
        // Steps at most 480 frames, eight seconds at 60 to the second, against a longest wait of 5
        // s. The loop ends on arrival because arrived is then no longer negative.
        for (int i = 0; i < 60 * 8 && arrived < 0; ++i) {
            rig.tw.Step();
            if (rig.tw->scenes().activeSceneIndex() == r.scene) arrived = Time::unscaledTime - t0;
        }
        ASSERT_GE(arrived, 0) << "scene " << r.scene << " never came";
        // The scene is due one second short of the row's wait, with half a second allowed: a wait
        // of 4 s must bring it between 3.0 and 3.5 s, a wait of 1 s within the first half second.
        EXPECT_GE(arrived, r.wait - 1.0f);
        EXPECT_LT(arrived, r.wait - 1.0f + 0.5f);
    }
}

TEST(MenuLevelGrid, LocksNumbersAndStarsComeFromTheStore) {
    MenuRig rig(false);
    PlayerPrefsManager::FirstCheck();
    // Levels count from 0 here and tiles from 1, so indices 1, 2 and 5 open Level2, Level3 and
    // Level6. Level1 is not unlocked here and is still expected open; Level4 and Level20 stay
    // locked.
    for (int l : {1, 2, 5}) PlayerPrefsManager::SetLevelUnlock(l);
    PlayerPrefsManager::SetLevelStars(0, 3);
    PlayerPrefsManager::SetLevelStars(1, 1);
    PlayerPrefsManager::SetFunModeLevelStars(0, 2);
    rig.Load();
    auto full = SpriteLibrary::Get().Find("star_full");
    struct Row {
        std::string tile;
        bool locked;
        int stars;
        const char* number;
    };
    const Row rows[] = {{kCareer + "Page1/Level1", false, 3, "1"}, {kCareer + "Page1/Level2", false, 1, "2"},
                        {kCareer + "Page1/Level3", false, 0, "3"}, {kCareer + "Page1/Level4", true, 0, "4"},
                        {kCareer + "Page2/Level6", false, 0, "6"}, {kCareer + "Page4/Level20", true, 0, "20"},
                        {kFun + "Course1", false, 2, "1"},         {kFun + "Course2", true, 0, "2"}};
    rig.menu().ChangeState(MainMenuState::LevelSelectionScreen);
    rig.Go("Canvas/LevelSelectionScreen/FunModeLevels")->SetActive(true);
    rig.tw.Step(2);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tile);
        auto* lo = rig.Go(r.tile)->GetComponent<levelObject>();
        EXPECT_EQ(lo->levelStatus, r.locked ? LevelStatus::Locked : LevelStatus::Unlocked);
        EXPECT_EQ(rig.Go(r.tile + "/Lock")->activeSelf(), r.locked);
        EXPECT_EQ(rig.Go(r.tile)->GetComponent<Button>()->interactable, !r.locked);
        EXPECT_EQ(rig.TextOf(r.tile + "/Number"), r.number);
        for (int s = 0; s < 3; ++s) {
            auto* img = rig.Go(r.tile + "/Stars/Star" + std::to_string(s + 1))->GetComponent<Image>();
            // Holds in both directions: with one star earned, Star1 must have the full sprite and
            // Star2 and Star3 must not.
            EXPECT_EQ(img->sprite == full, s < r.stars) << "star " << s + 1;
        }
    }
    // A locked level ignores a press.
    rig.Go(kCareer + "Page1/Level4")->GetComponent<levelObject>()->LevelSelect();
    EXPECT_EQ(rig.menu().currentState, MainMenuState::LevelSelectionScreen);
    // The reveal wipe fills the button once it has been shown.
    rig.tw.Run(1.5);
    // The check asks for more than 1 because the wipe runs past full and the fill is not clamped
    // to 1.
    EXPECT_GT(rig.Go(kCareer + "Page1/Level1")->GetComponent<Image>()->fillAmount, 1.0f);
}

TEST(MenuLevelGrid, StripStartsOnThePageOfTheStoredLevel) {
    struct Row {
        int level;
        int page;
    };
    // Five levels make a page, so level 4 is on page 0, level 5 on page 1 and level 17 on page 3
    // (17 / 5). Level 30 would give page 6, past the four pages, and the strip opens on page 0.
    for (Row r : {Row{4, 0}, Row{5, 1}, Row{17, 3}, Row{30, 0}}) {
        SCOPED_TRACE(r.level);
        MenuRig rig(false);
        PlayerPrefsManager::FirstCheck();
        PlayerPrefsManager::SetSelectedModeNumber(1);
        PlayerPrefsManager::SetSelectedLevel(r.level);
        rig.Load();
        rig.menu().ChangeState(MainMenuState::LevelSelectionScreen);
        rig.menu().ActivateModeLevels();
        rig.tw.Run(2.0);
        auto* snap = rig.Go("Canvas/LevelSelectionScreen/CareerModeLevels")->GetComponent<ScrollRectSnap>();
        EXPECT_EQ(snap->minButtonNum, r.page);
        // Pages are 1500 units apart and the strip moves left, so page 3 rests at -4500; the run
        // before this gives it time to slide there.
        EXPECT_NEAR(snap->panel->anchoredPosition.x, -1500.0f * r.page, 1.0f) << "settled on the page";
        EXPECT_EQ(MarkedPage(*snap), r.page);
    }
}

// The career card clicked with the mouse in a 1280x720 window, as a desktop player does: the
// click opens the level panel after the frame's layout pass, and the strip still opens on the
// page of the stored level, however long that frame.
TEST(MenuLevelGrid, AMouseClickOnTheCareerCardOpensTheStripOnThePageOfTheStoredLevel) {
    struct Row {
        int level;
        int page;
    };
    for (Row r : {Row{0, 0}, Row{7, 1}}) {
        SCOPED_TRACE(r.level);
        MenuRig rig(false);
        PlayerPrefsManager::FirstCheck();
        PlayerPrefsManager::SetSelectedLevel(r.level);
        // The window gets its size before the load, and the menu has a second to settle after the
        // state change, so the rectangle read below belongs to the window being clicked.
        rig.tw.SetWindowSize(1280, 720);
        // The input state is shared by the whole process, so each row clears it at both ends and
        // leaves no pointer or button behind for the next.
        InputState::Get().Reset();
        rig.Load();
        rig.menu().ChangeState(MainMenuState::ModeSelectionScreen);
        rig.tw.Run(1.0);
        // screenRect measures y down from the top, the reverse of input, hence the flip: a centre
        // at y 200 in the 720 high window becomes 520.
        Rect card = rig.Go("Canvas/ModeSelectionScreen/Cards/Career")->GetComponent<RectTransform>()->screenRect();
        // Input positions have y up from the bottom of the window.
        const Vector2 at{card.center().x, static_cast<float>(Screen::height) - card.center().y};
        InputState& in = InputState::Get();
        // Move, press and release each get a frame of their own, so the menu sees the pointer over
        // the card before the button goes down, and a press before the release.
        in.MouseMove(at);
        rig.tw.Step();
        in.MouseButton(0, true);
        rig.tw.Step();
        in.MouseButton(0, false);
        // The release clicks after the frame's layout; a tenth of a second is a long frame, as the
        // panel's first one is on a phone.
        rig.tw.Step(1, 0.1f);
        rig.tw.Run(2.0);
        ASSERT_EQ(rig.menu().currentState, MainMenuState::LevelSelectionScreen);
        auto* snap = rig.Go("Canvas/LevelSelectionScreen/CareerModeLevels")->GetComponent<ScrollRectSnap>();
        EXPECT_EQ(snap->minButtonNum, r.page);
        EXPECT_NEAR(snap->panel->anchoredPosition.x, -1500.0f * r.page, 1.0f);
        EXPECT_EQ(MarkedPage(*snap), r.page);
        InputState::Get().Reset();
    }
}

TEST(MenuLevelGrid, PageMovesStopAtTheEndsADragSettlesOnTheNearestPageAndItsButtonIsMarked) {
    MenuRig rig;
    rig.menu().ChangeState(MainMenuState::LevelSelectionScreen);
    rig.menu().ActivateModeLevels();
    rig.tw.Step(2);
    auto* snap = rig.Go("Canvas/LevelSelectionScreen/CareerModeLevels")->GetComponent<ScrollRectSnap>();
    Debug::ClearRecorded();
    snap->MoveLeft();
    EXPECT_EQ(snap->minButtonNum, 0);
    EXPECT_EQ(Debug::RecordedInfo().back(), "WontWork");
    ASSERT_EQ(snap->currentPageMarks.size(), 4u);
    EXPECT_EQ(MarkedPage(*snap), 0);
    // GoToButton counts pages from 1 while minButtonNum counts from 0, so 4 means index 3, the
    // last page.
    snap->GoToButton(4);
    EXPECT_EQ(snap->minButtonNum, 3);
    rig.tw.Step();
    EXPECT_EQ(MarkedPage(*snap), 3) << "the page asked for is marked at once, before the strip gets there";
    snap->MoveRight();
    EXPECT_EQ(snap->minButtonNum, 3);
    EXPECT_EQ(Debug::RecordedInfo().back(), "Wont Work");
    // Dropped 40 % of the way from page 2 to page 3: it goes back to page 2.
    snap->StartDrag();
    // 1.4 pages is x = -2100, which is 600 from the page at -1500 and 900 from the one at -3000,
    // so index 1 wins.
    snap->panel->SetAnchoredPosition({-1500.0f * 1.4f, 0});
    rig.tw.Step();
    snap->EndDrag();
    rig.tw.Run(2.0);
    EXPECT_EQ(snap->minButtonNum, 1);
    EXPECT_NEAR(snap->panel->anchoredPosition.x, -1500.0f, 1.0f);
    EXPECT_EQ(MarkedPage(*snap), 1);
}

TEST(MenuModes, LocksRingAndProgressFollowTheStore) {
    MenuRig rig(false);
    PlayerPrefsManager::FirstCheck();
    PlayerPrefsManager::SetModeUnlock(2);
    PlayerPrefsManager::SetSelectedModeNumber(2);
    // Mode 2 is the selected one, so career's level is written directly under its key: 12 of 20
    // gives a fill of 0.6.
    PrefStore::Instance().SetInt("Mode_1_SelectedLevel", 12);
    rig.Load();
    rig.menu().ChangeState(MainMenuState::ModeSelectionScreen);
    rig.tw.Step(2);
    const std::string cards = "Canvas/ModeSelectionScreen/Cards/";
    EXPECT_EQ(rig.TextOf(cards + "Career/Progress/Percent"), "60%") << "12 of 20";
    EXPECT_FLOAT_EQ(rig.Go(cards + "Career/Progress/Fill")->GetComponent<Image>()->fillAmount, 0.6f);
    EXPECT_EQ(rig.TextOf(cards + "FunMode/Progress/Percent"), "0%");
    EXPECT_FALSE(rig.Go(cards + "FunMode/Lock")->activeSelf());
    EXPECT_TRUE(rig.Go(cards + "EndlessHighway/Lock")->activeSelf());
    EXPECT_FALSE(rig.Go(cards + "EndlessHighway")->GetComponent<Button>()->interactable);
    EXPECT_TRUE(rig.Go(cards + "FunMode/Ring")->activeSelf());
    EXPECT_FALSE(rig.Go(cards + "Career/Ring")->activeSelf());
    // Pressing career stores mode 1 and rings it; the other ring waits for its next enable.
    rig.Click(cards + "Career");
    EXPECT_EQ(PlayerPrefsManager::GetSelectedModeNumber(), 1);
    EXPECT_TRUE(rig.Go(cards + "Career/Ring")->activeSelf());
    EXPECT_EQ(rig.menu().currentState, MainMenuState::LevelSelectionScreen);
    EXPECT_TRUE(rig.Shown("Canvas/LevelSelectionScreen/CareerModeLevels"));
}

TEST(MenuModes, ProgressTextTruncatesTowardZero) {
    MenuRig rig;
    auto* check = rig.Go("Canvas/ModeSelectionScreen/Cards/Career")->GetComponent<ModeButtonCheck>();
    struct Row {
        float total;
        int level;
        const char* text;
        float fill;
    };
    // 2 of 3 is 66.67 percent and the text drops the fraction to show 66%, while the bar keeps the
    // exact two thirds.
    for (Row r : {Row{30, 12, "40%", 0.4f}, Row{30, 0, "0%", 0.0f}, Row{3, 2, "66%", 2.0f / 3.0f}}) {
        check->TotalLevels = r.total;
        PrefStore::Instance().SetInt("Mode_1_SelectedLevel", r.level);
        check->SetLevelsProgress();
        EXPECT_EQ(check->ProgressPercentage->text, r.text);
        EXPECT_FLOAT_EQ(check->ProgressBarFiller->fillAmount, r.fill);
    }
}

TEST(MenuHeader, NameProgressPictureAndCash) {
    struct Row {
        const char* what;
        std::function<void()> seed;
        const char* name;
        const char* progress;
        float fill;
        int picture;  // index into ProfileImages
    };
    // The bar is clears over 75 and the text the same ratio in whole percent: 90 / 75 gives 1.2
    // and 120, neither held at full. With no clears the text is 0 but the bar keeps 1/75. Picture
    // numbers start at 1, so 3 is index 2; 0 also shows the first image.
    const Row rows[] = {
        {"fresh", [] {}, "VEX", "1", 1.0f / 75.0f, 0},
        {"90 clears, picture 3",
         [] {
             PlayerPrefsManager::SetTotalLevelsCleared(90);
             PlayerPrefsManager::SetProfilePictue(3);
             PlayerPrefsManager::SetPlayerName("ACE");
         },
         "ACE", "120", 1.2f, 2},
        {"no clears, picture 0",
         [] {
             PlayerPrefsManager::SetTotalLevelsCleared(0);
             PlayerPrefsManager::SetProfilePictue(0);
         },
         "VEX", "0", 1.0f / 75.0f, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        MenuRig rig(false);
        PlayerPrefsManager::FirstCheck();
        // Seeds go in after FirstCheck, so its defaults can't replace them, and before the load,
        // which fills the header.
        r.seed();
        rig.Load();
        auto* h = rig.Go("Canvas/Header")->GetComponent<HeaderController>();
        EXPECT_EQ(h->PPName->text, r.name);
        EXPECT_EQ(h->ProgressionText->text, r.progress);
        EXPECT_FLOAT_EQ(h->ProgressBar->fillAmount, r.fill);
        EXPECT_EQ(h->PPImage->sprite, h->ProfileImages[static_cast<size_t>(r.picture)]);
        EXPECT_EQ(rig.TextOf("Canvas/Header/Cash/Amount"), "5000");
    }
}

TEST(MenuHeader, CashRollsToTheNewAmountAndEndsOnTheStoredText) {
    MenuRig rig;
    auto* cash = rig.Go("Canvas/Header")->GetComponent<CashHeaderController>();
    PlayerPrefsManager::IncreaseCash(3000);
    // Six frames are too few for the roll to finish, so the shown sum must lie strictly between
    // 5000 and 8000.
    rig.tw.Step(6);
    EXPECT_GT(cash->shownCash(), 5000);
    EXPECT_LT(cash->shownCash(), 8000) << "rolls up, not a jump";
    rig.tw.Run(1.0);
    EXPECT_EQ(rig.TextOf("Canvas/Header/Cash/Amount"), "8000");
    // Takes the balance from 8000 to -500: the header shows the minus sign instead of stopping at
    // zero.
    PlayerPrefsManager::IncreaseCash(-8500);
    rig.tw.Run(1.0);
    EXPECT_EQ(rig.TextOf("Canvas/Header/Cash/Amount"), "-500");
}

TEST(MenuFreeCash, OneRewardPerRequestAndNoRequestOffline) {
    MenuRig rig;
    MainMenuScript& m = rig.menu();
    // Connectivity is forced through the override, so neither half of the test depends on the
    // machine's network.
    Device::reachabilityOverride = NetworkReachability::NotReachable;
    m.FreeCash();
    EXPECT_TRUE(m.noInternetConnection->activeSelf());
    EXPECT_FALSE(MainMenuScript::isFreeCash);
    EXPECT_FALSE(PPMAdCaller::GetAdCall(AdType::Reward));
    rig.tw.Run(2.1);
    EXPECT_FALSE(m.noInternetConnection->activeSelf()) << "the message goes after 2 s";

    Device::reachabilityOverride = NetworkReachability::ReachableViaLocalAreaNetwork;
    m.FreeCash();
    EXPECT_TRUE(MainMenuScript::isFreeCash);
    EXPECT_TRUE(PPMAdCaller::GetAdCall(AdType::Reward));
    EXPECT_EQ(PPMAdCaller::lastAdLocation, AdLocation::MenuReward);
    int cash = PlayerPrefsManager::GetCash();
    // The first flag pays 3000 and ends the request; the second finds no request, so it is cleared
    // without paying. The menu picks the flag up on the next step, and the key has to be spelled
    // just as here.
    for (int i = 0; i < 2; ++i) {
        PrefStore::Instance().SetInt("RewardWacthed", 1);
        rig.tw.Step();
        EXPECT_EQ(PrefStore::Instance().GetInt("RewardWacthed", -1), 0) << "cleared every time";
    }
    EXPECT_EQ(PlayerPrefsManager::GetCash(), cash + 3000) << "paid once";
    EXPECT_FALSE(MainMenuScript::isFreeCash);
}

TEST(MenuKeys, BackKeyTakesEachPanelsBackOption) {
    MenuRig rig;
    MainMenuScript& m = rig.menu();
    auto* nav = rig.Go("MenuController")->GetComponent<MenuKeyNavigation>();
    struct Row {
        MainMenuState from;
        MainMenuState to;
    };
    using S = MainMenuState;
    // The screens are entered directly, without coming from the title, so FromMainToCharacterPanel
    // is unset and the rider screen goes back to the levels.
    for (Row r : {Row{S::SettingsScreen, S::PlayScreen}, Row{S::ModeSelectionScreen, S::PlayScreen},
                  Row{S::LevelSelectionScreen, S::ModeSelectionScreen}, Row{S::MultiplayerScreen, S::PlayScreen},
                  Row{S::CharacterSelectionScreen, S::LevelSelectionScreen}}) {
        m.ChangeState(r.from);
        nav->Back();
        EXPECT_EQ(m.currentState, r.to) << static_cast<int>(r.from);
    }
    // On the title screen it asks to quit; again closes the question.
    m.ChangeState(S::PlayScreen);
    nav->Back();
    EXPECT_TRUE(m.exitPanel->activeSelf());
    nav->Back();
    EXPECT_FALSE(m.exitPanel->activeSelf());
    // Closing the question this way must leave no quit request; the yes button makes one.
    EXPECT_FALSE(Device::quitRequested());
    // The quit button quits.
    nav->Back();
    rig.Click("Canvas/ExitPanel/Box/YesButton");
    EXPECT_TRUE(Device::quitRequested());
}

TEST(MenuKeys, ArrowsMoveTheRingAndReturnPresses) {
    MenuRig rig;
    auto* nav = rig.Go("MenuController")->GetComponent<MenuKeyNavigation>();
    GameObject* ring = rig.Go("Canvas/FocusRing");
    nav->MoveFocus(0, 0);  // the first press shows the ring
    ASSERT_NE(nav->focused(), nullptr);
    EXPECT_TRUE(ring->activeInHierarchy());
    auto button = [&](const char* name) {
        return rig.Go(std::string("Canvas/PlayScreen/") + name)->GetComponent<Button>();
    };
    struct Row {
        const char* from;
        float dx, dy;
        const char* to;
    };
    // Positive dy is up: from GarageButton a dy of -1 lands on PlayButton below, and +1 goes back.
    // Each row sets its own focus first, so rows don't depend on one another.
    for (Row r : {Row{"GarageButton", 1, 0, "RidersButton"}, Row{"GarageButton", 0, -1, "PlayButton"},
                  Row{"PlayButton", 0, 1, "GarageButton"}, Row{"SettingsButton", 1, 0, "RateButton"},
                  Row{"QuitButton", 1, 0, "PlayButton"}}) {
        nav->Focus(button(r.from));
        nav->MoveFocus(r.dx, r.dy);
        ASSERT_NE(nav->focused(), nullptr);
        EXPECT_EQ(nav->focused()->gameObject()->name, r.to) << r.from;
    }
    nav->Focus(button("PlayButton"));
    nav->PressFocused();
    EXPECT_EQ(rig.menu().currentState, MainMenuState::ModeSelectionScreen);
}

}  // namespace
