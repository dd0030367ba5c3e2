#include <gtest/gtest.h>

#include "core/LoadingPanelShowHide.h"
#include "core/SceneChangeButton.h"
#include "menu/MainMenuScript.h"
#include "platform/object/Debug.h"
#include "platform/object/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiSystem.h"
#include "testkit/TestWorld.h"

using namespace nr;
using namespace nr::test;

namespace {

// The game's own scenes in a test world.
class GameScenes {
public:
    GameScenes() {
        ui = tw->GetSystem<UiSystem>();
        tw->scenes().AddSceneLoaded([this](int index, const std::string&) { loads.push_back(index); });
    }
    int scene() { return tw->scenes().activeSceneIndex(); }
    bool overlayUp() { return LoadingPanelShowHide::Instance()->IsShowing(); }

    // What happened after a click: when the target scene became active and when the overlay
    // went, in seconds after the click (game time runs at speed 1 here).
    struct Change {
        double arrived = -1, hidden = -1;
        std::vector<int> scenesSeen;
        bool overlayGap = false;  // the overlay went away before the new scene arrived
    };
    Change ClickAndFollow(const std::string& path, int target, double limit = 15.0,
                          const std::vector<std::string>& before = {}) {
        for (const std::string& b : before) {
            EXPECT_TRUE(ui->ScriptClick(b)) << b;
            tw.Run(0.3);
        }
        Change c;
        double t0 = Time::time;
        loads.clear();
        c.scenesSeen.push_back(scene());
        EXPECT_TRUE(ui->ScriptClick(path)) << path;
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            tw.Step();
            if (c.scenesSeen.back() != scene()) c.scenesSeen.push_back(scene());
            if (c.arrived < 0 && !loads.empty() && loads.back() == target) c.arrived = Time::time - t0;
            if (!overlayUp() && c.arrived < 0) c.overlayGap = true;
            if (c.arrived >= 0 && !overlayUp()) {
                c.hidden = Time::time - t0;
                break;
            }
        }
        tw.Run(0.5);  // settle before the next click
        return c;
    }

    TestWorld tw;
    UiSystem* ui = nullptr;
    std::vector<int> loads;  // scene-loaded notifications since the last click
};

TEST(SceneFlowScenario, StartMenuEveryModeAndBackThroughOneOverlay) {
    GameScenes g;
    // A player who has every mode open and has seen the profile panel.
    PrefStore& store = PrefStore::Instance();
    for (const char* key : {"HasFirstTimeKey", "Mode_1_Unlocked", "Mode_2_Unlocked", "Mode_4_Unlocked",
                            "Mode_1_Level_0_Unlocked", "Mode_2_Level_0_Unlocked", "Character_0", "ShowProfilePanel"})
        store.SetInt(key, 1);
    store.SetInt("Vehicle_0_Progress", 5);
    g.tw.Load("0");
    LoadingPanelShowHide* overlay = LoadingPanelShowHide::Instance();
    ASSERT_NE(overlay, nullptr);
    const float A = overlay->afterLoadTime;

    // Start-up: the overlay comes up at once and moves on to the menu.
    g.tw.Step();
    EXPECT_TRUE(g.overlayUp());
    double t = 0;
    for (; t < 10 && (g.scene() != 1 || g.overlayUp()); t += 1.0 / 60) g.tw.Step();
    ASSERT_EQ(g.scene(), 1);
    EXPECT_FALSE(g.overlayUp());
    // The menu installs the overlay's profile check; it ran once the overlay hid.
    EXPECT_FALSE(overlay->RunThisOneTime) << "the first arrival at the menu checks the profile";
    EXPECT_EQ(MainMenuScript::Instance->currentState, MainMenuState::PlayScreen);

    struct Mode {
        std::vector<std::string> before;  // the clicks that lead to the launch
        std::string button;
        int scene;
        float wait;
    };
    const std::string cards = "Canvas/ModeSelectionScreen/Cards/";
    const Mode modes[] = {{{"Canvas/PlayScreen/PlayButton", cards + "Career",
                            "Canvas/LevelSelectionScreen/CareerModeLevels/Viewport/Strip/Page1/Level1",
                            "Canvas/CharacterSelectionScreen/NextButton"},
                           "Canvas/VehicleSelectionScreen/ConfirmButton",
                           2,
                           4.0f},
                          {{"Canvas/PlayScreen/PlayButton", cards + "FunMode"},
                           "Canvas/LevelSelectionScreen/FunModeLevels/Viewport/Content/Course1",
                           3,
                           1.0f},
                          {{"Canvas/PlayScreen/PlayButton"}, cards + "EndlessHighway", 4, 1.0f},
                          {{"Canvas/PlayScreen/PlayButton", cards + "Race", "Canvas/MultiplayerScreen/Box/StartButton"},
                           "Canvas/VehicleSelectionScreen/ConfirmButton",
                           5,
                           5.0f}};
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.button);
        auto there = g.ClickAndFollow(m.button, m.scene, 15.0, m.before);
        EXPECT_EQ(there.scenesSeen, (std::vector<int>{1, m.scene}));
        ASSERT_GE(there.arrived, 0);
        // The load starts after wait - 1 s (next frame for 0) and takes a few frames.
        EXPECT_GE(there.arrived, std::max(0.0f, m.wait - 1.0f));
        EXPECT_LT(there.arrived, std::max(0.0f, m.wait - 1.0f) + 0.5);
        EXPECT_FALSE(there.overlayGap) << "the overlay covers the whole change";
        EXPECT_NEAR(there.hidden - there.arrived, A, 2.0 / 60) << "it goes afterLoadTime after arrival";
        EXPECT_EQ(LoadingPanelShowHide::Instance(), overlay) << "one overlay for the run";

        // Each mode scene has its own way home: career through its pause dialogue once the level
        // is in play, the endless highway through its pause menu once the intro has handed over.
        std::vector<std::string> backBefore;
        std::string backButton = "Canvas/Buttons/Menu";
        if (m.scene == 2) {
            for (int i = 0; i < 600 && !g.ui->ScriptClick("Canvas/Gameplay/PauseButton"); ++i) g.tw.Step();
            g.tw.Step();
            backButton = "Canvas/Pause/Window/Menu";
        }
        if (m.scene == 4) {
            g.tw.Run(12.0);
            backBefore = {"GameCanvas/GameplayMenu/PauseButton"};
            backButton = "GameCanvas/PauseMenu/Card/Home";
        }
        auto back = g.ClickAndFollow(backButton, 1, 15.0, backBefore);
        EXPECT_EQ(back.scenesSeen, (std::vector<int>{m.scene, 1}));
        EXPECT_NEAR(back.arrived, 1.0, 0.5) << "a back-to-menu wait of 2 s loads after 1 s";
        EXPECT_FALSE(back.overlayGap);
        EXPECT_FALSE(overlay->RunThisOneTime) << "each arrival at the menu checks the profile";
        EXPECT_EQ(MainMenuScript::Instance->currentState, MainMenuState::PlayScreen);
        EXPECT_EQ(FindObjectsOfType<LoadingPanelShowHide>(true).size(), 1u);
    }
    EXPECT_TRUE(Debug::RecordedErrors().empty()) << Debug::RecordedErrors().front();
}

TEST(SceneFlowScenario, RestartReloadsTheModeScene) {
    GameScenes g;
    g.tw.Load("5");  // started on its own: the overlay is built when first asked for
    g.tw.Step();
    auto again = g.ClickAndFollow("Canvas/Buttons/Restart", 5);
    EXPECT_EQ(again.scenesSeen, (std::vector<int>{5}));
    ASSERT_GE(again.hidden, 0);
    LoadingPanelShowHide* overlay = LoadingPanelShowHide::Instance();
    EXPECT_TRUE(overlay->thisCanvas) << "built from the overlay template";
    EXPECT_FLOAT_EQ(overlay->shownFor(), 4.0f + 0.8f) << "restart removes the load delay";
    EXPECT_EQ(g.loads, std::vector<int>{5}) << "reloaded once";
    EXPECT_GE(again.arrived, 3.0);
    EXPECT_NEAR(again.hidden, std::min(4.8, again.arrived + overlay->afterLoadTime), 2.0 / 60);
    EXPECT_TRUE(Debug::RecordedErrors().empty());
}

}  // namespace
