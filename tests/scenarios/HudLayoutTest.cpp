// Every riding HUD and its panels at the window shapes players have, from a 4:3 tablet to a
// 21:9 phone: nothing a player touches overlaps, leaves the safe area or is too small to hit.
#include <gtest/gtest.h>

#include "highway/InfiniteModeGameController.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "testkit/HudLayoutAudit.h"
#include "testkit/TestWorld.h"

using namespace nr;
using namespace nr::test;

namespace {

struct WindowShape {
    int width, height;
};
constexpr WindowShape kShapes[] = {{1024, 768}, {1280, 720}, {1560, 720}, {2400, 1080}, {2560, 1080}};

// Scenes with a HUD or panels a player touches. Add a scene here when it gets one.
const char* const kScenes[] = {"test-ground", "02_career", "04_highway"};

TEST(HudLayout, ControlsFitEveryWindowShape) {
    for (const char* scene : kScenes) {
        for (WindowShape s : kShapes) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height));
            TestWorld tw(1.0f / 60.0f);
            tw.SetWindowSize(s.width, s.height);
            // Phones wider than 16:9 keep a camera cut-out on one side and rounded corners:
            // the platform reports insets on both long edges and a strip for the home gesture.
            if (static_cast<float>(s.width) / static_cast<float>(s.height) > 1.9f) {
                Screen::safeLeft = Screen::safeRight = 0.035f * static_cast<float>(s.width);
                Screen::safeBottom = 0.02f * static_cast<float>(s.height);
            }
            tw.Load(scene);
            tw.Step(2);
            HudLayoutAudit audit;
            std::vector<std::string> faults = audit.CheckWithPanels(tw.world(), [&] { tw.Step(2); });
            for (const std::string& f : faults) ADD_FAILURE() << f;
        }
    }
}

// The highway's pause and fail screens live in its HUD, which shows only once the ride starts,
// so they are opened the way the game opens them.
TEST(HudLayout, HighwayPauseAndFailScreensFitEveryWindowShape) {
    for (WindowShape s : kShapes) {
        SCOPED_TRACE("04_highway at " + std::to_string(s.width) + "x" + std::to_string(s.height));
        TestWorld tw(1.0f / 60.0f);
        tw.SetWindowSize(s.width, s.height);
        if (static_cast<float>(s.width) / static_cast<float>(s.height) > 1.9f) {
            Screen::safeLeft = Screen::safeRight = 0.035f * static_cast<float>(s.width);
            Screen::safeBottom = 0.02f * static_cast<float>(s.height);
        }
        tw.Load("04_highway");
        InfiniteModeGameController* ctl = InfiniteModeGameController::Instance;
        ASSERT_NE(ctl, nullptr);
        ctl->DisableCinematics();
        tw.Step(2);
        HudLayoutAudit audit;
        ctl->PauseGame();
        tw.Step(40);
        for (const std::string& f : audit.Check(tw.world())) ADD_FAILURE() << "paused: " << f;
        ctl->ResumeGame();
        tw.Step(2);
        ctl->LevelFailed();
        tw.Step(60);  // the panel slides in
        for (const std::string& f : audit.Check(tw.world())) ADD_FAILURE() << "run over: " << f;
    }
}

// The audit itself finds the faults it is for: an overlap, a control off screen and one
// too small to hit.
TEST(HudLayout, TheAuditReportsOverlapsOffScreenAndTinyControls) {
    TestWorld tw(1.0f / 60.0f);
    tw.SetWindowSize(1280, 720);
    tw.Load("test-ground");
    tw.Step(2);
    HudLayoutAudit audit;
    ASSERT_TRUE(audit.Check(tw.world()).empty());
    auto* gas = tw->FindByPath("Canvas/SafeArea/Pedals/Throttle")->GetComponent<RectTransform>();
    auto* brake = tw->FindByPath("Canvas/SafeArea/Pedals/Brake")->GetComponent<RectTransform>();
    ASSERT_TRUE(gas && brake);
    const Vector2 gasAt = gas->anchoredPosition;
    gas->anchoredPosition = brake->anchoredPosition + Vector2{60, 0};
    tw.Step(1);
    auto faults = audit.Check(tw.world());
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("overlap"), std::string::npos) << faults[0];
    gas->anchoredPosition = {200, 150};  // off the right edge
    tw.Step(1);
    faults = audit.Check(tw.world());
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("safe area"), std::string::npos) << faults[0];
    gas->anchoredPosition = gasAt;
    gas->sizeDelta = {60, 60};
    tw.Step(1);
    faults = audit.Check(tw.world());
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("mm across"), std::string::npos) << faults[0];
}

}  // namespace
