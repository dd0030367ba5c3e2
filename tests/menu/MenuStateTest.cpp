/*
 * Checks the menu's state changes directly, by calling ChangeState and the option handlers on a
 * loaded menu instead of clicking buttons. ChangeState is tested first for the panels it switches,
 * then the handlers for codes they don't know and for codes they do. Each table runs on one rig,
 * so state, flags and the store carry over from row to row, and the starting point has to be set
 * again before a call. The last two tests look at what the menu does with stored settings and at
 * what its start puts in place.
 */
#include <functional>

#include "core/PlayerPrefsManager.h"
#include "menu/BikerCharactersSelection.h"
#include "menu/MenuRig.h"
#include "menu/VehicleSelection.h"
#include "platform/object/Debug.h"

using namespace nr;
using namespace nr::test;

namespace {

// The order is a contract: a position in this list is the position of a character in the rows'
// panel strings. Index 6 is the profile panel. A new panel needs a character in every string and a
// higher count in both loops over 8.
const char* kPanels[] = {
    "Canvas/PlayScreen",           "Canvas/SettingsScreen",         "Canvas/ModeSelectionScreen",
    "Canvas/LevelSelectionScreen", "Canvas/VehicleSelectionScreen", "Canvas/CharacterSelectionScreen",
    "Canvas/PlayerProfilePanel",   "Canvas/MultiplayerScreen"};

TEST(MainMenuState, EachStateShowsItsPanelsAndLeavesTheProfilePanelAlone) {
    MenuRig rig;
    struct Row {
        MainMenuState state;
        const char* panels;  // per panel above: 1 shown, 0 hidden, - unchanged
    };
    // For example 100000-0 shows index 0, the play screen, hides the other panels and leaves index
    // 6, the profile panel, as it was. The ProfilePanel state does write that panel, and
    // MultiplayerScreen hides it.
    const Row rows[] = {
        {MainMenuState::PlayScreen, "100000-0"},
        {MainMenuState::SettingsScreen, "010000-0"},
        {MainMenuState::ModeSelectionScreen, "001000-0"},
        {MainMenuState::LevelSelectionScreen, "000100-0"},
        {MainMenuState::VehicleSelectionScreen, "000010-0"},
        {MainMenuState::LoadingScreen, "000000-0"},
        {MainMenuState::ProfilePanel, "00000010"},
        {MainMenuState::CharacterSelectionScreen, "000001-0"},
        {MainMenuState::MultiplayerScreen, "00000001"},
    };
    for (const Row& r : rows) {
        // Both start values are needed for the dash: with the panel hidden only, a state that
        // hides it would look like one that leaves it alone.
        for (bool profileBefore : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "state " << static_cast<int>(r.state) << ", profile " << profileBefore);
            // Start from the opposite of what the row wants, so every write shows.
            for (int i = 0; i < 8; ++i)
                rig.Go(kPanels[i])->SetActive(r.panels[i] == '-' ? profileBefore : r.panels[i] == '0');
            MainMenuState before = rig.menu().currentState;
            rig.menu().ChangeState(r.state);
            EXPECT_EQ(rig.menu().previousState, before);
            EXPECT_EQ(rig.menu().currentState, r.state);
            for (int i = 0; i < 8; ++i) {
                bool want = r.panels[i] == '-' ? profileBefore : r.panels[i] == '1';
                EXPECT_EQ(rig.Go(kPanels[i])->activeSelf(), want) << kPanels[i];
            }
        }
    }
    // A value outside the list logs and touches no panel.
    rig.menu().ChangeState(MainMenuState::PlayScreen);
    Debug::ClearRecorded();
    rig.menu().ChangeState(static_cast<MainMenuState>(6));
    // The unlisted value is still stored as the current state, while the panel of the state before
    // stays up.
    EXPECT_EQ(static_cast<int>(rig.menu().currentState), 6);
    EXPECT_TRUE(rig.Go("Canvas/PlayScreen")->activeSelf());
    ASSERT_FALSE(Debug::RecordedInfo().empty());
    EXPECT_EQ(Debug::RecordedInfo().back(), "Error in GameStateUpdate Method!!!");
}

TEST(MainMenuState, UnknownOptionCodesLogTheirLineAndChangeNothing) {
    MenuRig rig;
    using H = void (MainMenuScript::*)(int);
    // Pointers to member functions let one loop call handlers that all take a single int code.
    struct Row {
        const char* handler;
        H fn;
        const char* line;  // nullptr: silent
    };
    const Row rows[] = {
        {"playScreenOptions", &MainMenuScript::playScreenOptions, "Invalid argument in Play Screen Dialogue"},
        {"MainMenuScreenOptions", &MainMenuScript::MainMenuScreenOptions, "default selected"},
        {"settingsScreenOptions", &MainMenuScript::settingsScreenOptions, nullptr},
        {"modeSelectionScreenOptions", &MainMenuScript::modeSelectionScreenOptions, "default selected"},
        {"levelScreenOption", &MainMenuScript::levelScreenOption, "Invalid entry in level screen options"},
        {"CharacterSelectionOptions", &MainMenuScript::CharacterSelectionOptions,
         "Invalid argument in Level Selection Screen Dialogue"},
        {"carSelectionOptions", &MainMenuScript::carSelectionOptions,
         "Invalid argument in Level Selection Screen Dialogue"},
        {"MultiplayerScreenOptions", &MainMenuScript::MultiplayerScreenOptions, "default selected"},
        {"CashScreenScreenOption", &MainMenuScript::CashScreenScreenOption, "Invalid entry in level screen options"},
    };
    // The handlers run from the title screen, whichever screen they serve, and the state check
    // below relies on it.
    rig.menu().ChangeState(MainMenuState::PlayScreen);
    for (const Row& r : rows) {
        // One code lies below and one above the listed ones, so a handler has to refuse at both
        // ends.
        for (int code : {-1, 99}) {
            SCOPED_TRACE(::testing::Message() << r.handler << "(" << code << ")");
            // The whole store is compared, not a few keys, so any write by an unknown code shows
            // up.
            auto store = PrefStore::Instance().Snapshot();
            Debug::ClearRecorded();
            (rig.menu().*r.fn)(code);
            rig.tw.Step();
            EXPECT_EQ(rig.menu().currentState, MainMenuState::PlayScreen);
            EXPECT_EQ(PrefStore::Instance().Snapshot(), store);
            if (r.line) {
                ASSERT_FALSE(Debug::RecordedInfo().empty());
                EXPECT_EQ(Debug::RecordedInfo().back(), r.line);
            } else {
                // settingsScreenOptions is the handler that logs nothing for an unknown code, and
                // it must stay quiet.
                EXPECT_TRUE(Debug::RecordedInfo().empty());
            }
        }
    }
}

// The handlers' listed codes: each row is a start state and flags, a handler call, and the state
// and flags it must leave.
TEST(MainMenuState, OptionTableMovesBetweenPanels) {
    MenuRig rig;
    MainMenuScript& m = rig.menu();
    using S = MainMenuState;
    struct Row {
        const char* what;
        S from;
        std::function<void(MainMenuScript&)> setup;
        std::function<void(MainMenuScript&)> call;
        S to;
        std::function<bool(MainMenuScript&)> check;
    };
    // These fill the setup and check columns of rows that need neither flags nor a look beyond the
    // state.
    auto none = [](MainMenuScript&) {};
    auto yes = [](MainMenuScript&) { return true; };
    const Row rows[] = {
        {"play 1", S::PlayScreen, none, [](auto& x) { x.playScreenOptions(1); }, S::ModeSelectionScreen, yes},
        {"play 2", S::PlayScreen, none, [](auto& x) { x.playScreenOptions(2); }, S::SettingsScreen, yes},
        {"main 1", S::PlayScreen, none, [](auto& x) { x.MainMenuScreenOptions(1); }, S::ModeSelectionScreen, yes},
        {"main 2 garage", S::PlayScreen, none, [](auto& x) { x.MainMenuScreenOptions(2); }, S::VehicleSelectionScreen,
         [](auto& x) { return x.FromMainToGarage && x.RotatingCam->activeSelf() && !x.VirtualCamBrain->activeSelf(); }},
        {"main 4 riders", S::PlayScreen, none, [](auto& x) { x.MainMenuScreenOptions(4); }, S::CharacterSelectionScreen,
         [](auto& x) {
             // The rider screen uses the virtual camera brain and the garage the rotating camera,
             // so each must switch the other's off.
             return x.FromMainToCharacterPanel && !x.RotatingCam->activeSelf() && x.VirtualCamBrain->activeSelf();
         }},
        {"settings 0", S::SettingsScreen, none, [](auto& x) { x.settingsScreenOptions(0); }, S::PlayScreen, yes},
        {"mode 0", S::ModeSelectionScreen, none, [](auto& x) { x.modeSelectionScreenOptions(0); }, S::PlayScreen, yes},
        {"mode 1 career grid", S::ModeSelectionScreen, [](auto&) { PlayerPrefsManager::SetSelectedModeNumber(1); },
         [](auto& x) { x.modeSelectionScreenOptions(1); }, S::LevelSelectionScreen,
         [](auto& x) { return x.CareerModeLevels->activeSelf() && !x.FunModeLevels->activeSelf(); }},
        {"mode 1 fun grid", S::ModeSelectionScreen, [](auto&) { PlayerPrefsManager::SetSelectedModeNumber(2); },
         [](auto& x) { x.modeSelectionScreenOptions(1); }, S::LevelSelectionScreen,
         [](auto& x) { return !x.CareerModeLevels->activeSelf() && x.FunModeLevels->activeSelf(); }},
        {"mode 3", S::ModeSelectionScreen, none, [](auto& x) { x.modeSelectionScreenOptions(3); }, S::MultiplayerScreen,
         yes},
        {"level 0", S::LevelSelectionScreen, none, [](auto& x) { x.levelScreenOption(0); }, S::ModeSelectionScreen,
         yes},
        {"level 1", S::LevelSelectionScreen, none, [](auto& x) { x.levelScreenOption(1); }, S::CharacterSelectionScreen,
         yes},
        {"rider back to title", S::CharacterSelectionScreen, [](auto& x) { x.FromMainToCharacterPanel = true; },
         [](auto& x) { x.CharacterSelectionOptions(0); }, S::PlayScreen,
         [](auto& x) { return !x.FromMainToCharacterPanel; }},
        {"rider back to levels", S::CharacterSelectionScreen, [](auto& x) { x.FromMainToCharacterPanel = false; },
         [](auto& x) { x.CharacterSelectionOptions(0); }, S::LevelSelectionScreen, yes},
        {"rider next to garage", S::CharacterSelectionScreen, [](auto& x) { x.VehicleSelected = false; },
         [](auto& x) { x.CharacterSelectionOptions(1); }, S::VehicleSelectionScreen,
         [](auto& x) {
             // Coming from the riders, the garage shows the rider back button; coming from the
             // race screen, in the row "race 1 garage", it shows the multiplayer one instead.
             return !x.FromMainToGarage && !x.MultiplayerBackButton->activeSelf() &&
                    x.CharacterSelectionBackButton->activeSelf();
         }},
        {"garage back to title", S::VehicleSelectionScreen, [](auto& x) { x.FromMainToGarage = true; },
         [](auto& x) { x.carSelectionOptions(0); }, S::PlayScreen,
         [](auto& x) {
             // Leaving the garage has to undo it: the flag drops, bike 0 is hidden and the virtual
             // camera takes over again.
             return !x.FromMainToGarage && !x.vehicles[0]->activeSelf() && x.VirtualCamBrain->activeSelf();
         }},
        {"garage back to riders", S::VehicleSelectionScreen, [](auto& x) { x.FromMainToGarage = false; },
         [](auto& x) { x.carSelectionOptions(0); }, S::CharacterSelectionScreen, yes},
        {"garage confirm from title", S::VehicleSelectionScreen, [](auto& x) { x.FromMainToGarage = true; },
         [](auto& x) { x.carSelectionOptions(1); }, S::ModeSelectionScreen,
         [](auto& x) { return x.VehicleSelected && !x.FromMainToGarage; }},
        {"garage 5 to race", S::VehicleSelectionScreen, none, [](auto& x) { x.carSelectionOptions(5); },
         S::MultiplayerScreen, [](auto& x) { return !x.RotatingCam->activeSelf(); }},
        {"race 0", S::MultiplayerScreen, none, [](auto& x) { x.MultiplayerScreenOptions(0); }, S::PlayScreen, yes},
        {"race 1 garage", S::MultiplayerScreen, none, [](auto& x) { x.MultiplayerScreenOptions(1); },
         S::VehicleSelectionScreen,
         [](auto& x) {
             return x.MultiplayerBackButton->activeSelf() && !x.CharacterSelectionBackButton->activeSelf();
         }},
        {"cash 0", S::SettingsScreen, none, [](auto& x) { x.CashScreenScreenOption(0); }, S::PlayScreen, yes},
        {"cash 2", S::PlayScreen, none, [](auto& x) { x.CashScreenScreenOption(2); }, S::SettingsScreen, yes},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        m.ChangeState(r.from);
        // The flags outlive a row, and the same code leads elsewhere when one is set: garage code
        // 0 goes to the title with FromMainToGarage and to the riders without it. So they are
        // cleared before setup, which may then set its own.
        m.FromMainToGarage = m.FromMainToCharacterPanel = m.VehicleSelected = false;
        r.setup(m);
        r.call(m);
        rig.tw.Step();
        EXPECT_EQ(m.currentState, r.to);
        EXPECT_TRUE(r.check(m));
    }
}

TEST(MainMenuState, SettingsTogglesFlipTheStoreAndMusicFollows) {
    MenuRig rig;
    MainMenuScript& m = rig.menu();
    // The toggles can only be judged from a known side, so a store that starts with music on is a
    // precondition.
    ASSERT_TRUE(PlayerPrefsManager::GetMusic());
    EXPECT_TRUE(m.musicSource->isPlaying()) << "the stored music flag starts the music";
    // Code 2 flips music and code 1 sound. The on and off icons must swap with the flag, and the
    // second music call must bring back a looping source as well as the flag.
    m.settingsScreenOptions(2);
    EXPECT_FALSE(PlayerPrefsManager::GetMusic());
    EXPECT_FALSE(m.musicSource->isPlaying());
    EXPECT_TRUE(m.musicOff->activeSelf());
    EXPECT_FALSE(m.musicOn->activeSelf());
    m.settingsScreenOptions(2);
    EXPECT_TRUE(PlayerPrefsManager::GetMusic());
    EXPECT_TRUE(m.musicSource->isPlaying());
    EXPECT_TRUE(m.musicSource->loop);
    EXPECT_TRUE(m.musicOn->activeSelf());
    EXPECT_FALSE(m.musicOff->activeSelf());

    m.settingsScreenOptions(1);
    EXPECT_FALSE(PlayerPrefsManager::GetSound());
    EXPECT_TRUE(m.soundOff->activeSelf());
    m.settingsScreenOptions(1);
    EXPECT_TRUE(PlayerPrefsManager::GetSound());
    EXPECT_TRUE(m.soundOn->activeSelf());
}

TEST(MainMenuState, CareerIsUnlockedAtEveryStartAndTimeRunsAgain) {
    TestWorld tw;
    PlayerPrefsManager::FirstCheck();
    // FirstCheck may have stored this key, so it is removed to make sure that the unlock seen
    // below is done by the scene's start.
    PrefStore::Instance().DeleteKey("Mode_1_Unlocked");
    // Stops the scaled clock before the load, so the 1 checked below must have been set while the
    // scene started.
    Time::timeScale = 0.0f;
    tw.Load("1");
    tw.Step(2);
    EXPECT_TRUE(PlayerPrefsManager::GetModeUnlock(1));
    EXPECT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
