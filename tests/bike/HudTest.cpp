// The riding HUD's own pieces: the tachometer's needle against its printed face, and on-screen
// buttons held from the keyboard.
#include <cmath>

#include <gtest/gtest.h>

#include "bike/BikeGUI.h"
#include "bike/ControlKeys.h"
#include "bike/ExhaustFlame.h"
#include "bike/HUDFPSMoto.h"
#include "bike/RideCameraEffects.h"
#include "bike/TachometerDial.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FrameRateOverlay.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "core/PauseMenu.h"
#include "core/PlayerPrefsManager.h"
#include "platform/device/Device.h"
#include "platform/object/Time.h"
#include "platform/ui/UiSystem.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

// Direction (degrees counter-clockwise from +x) of the needle image, which points up
// unrotated, after BikeGUI turns it for an engine speed.
float NeedleDirection(float rpm) {
    Vector3 tip = Quaternion::Euler(0, 0, -BikeGUI::NeedleAngle(rpm)) * Vector3::up();
    return std::atan2(tip.y, tip.x) * Mathf::Rad2Deg;
}

float Wrap(float deg) { return deg - 360.0f * std::floor((deg + 180.0f) / 360.0f); }

TEST(Tachometer, NeedleAngleRestAndSweep) {
    const struct {
        float rpm, angle;
    } cases[] = {
        {0, -175},     // at rest: just left of straight down
        {700, -140},   // idle
        {1000, -125},  // the first numbered tick
        {3500, 0},     // straight up
        {5300, 90},    // full scale: pointing right
        {5500, 90},    // rev limit: held at full scale
        {20000, 90},   // clamped
        {-500, -180},  // clamped below
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(BikeGUI::NeedleAngle(c.rpm), c.angle) << c.rpm << " rpm";
    // The sweep is clockwise on screen: more revs, smaller counter-clockwise direction.
    EXPECT_NEAR(Wrap(NeedleDirection(0)), -95.0f, 1e-3f);
    EXPECT_NEAR(Wrap(NeedleDirection(3500)), 90.0f, 1e-3f);
    EXPECT_NEAR(Wrap(NeedleDirection(5300)), 0.0f, 1e-3f);
}

// The printed face: ticks every 500 rpm to the rev limit where the needle points at that
// speed, numbers in thousands on the major ticks, and red from the red zone on.
TEST(Tachometer, TicksAndNumbersSitWhereTheNeedlePoints) {
    test::TestWorld tw;
    GameObject* canvas = tw->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* face = tw->CreateObject("Face", canvas->transform());
    face->AddComponent<RectTransform>()->sizeDelta = {360, 360};
    auto* dial = face->AddComponent<TachometerDial>();
    tw.Step();
    int ticks = 0;
    std::vector<std::string> numbers;
    for (Transform* c : face->transform()->children()) {
        const std::string& n = c->gameObject()->name;
        auto* rt = c->gameObject()->GetComponent<RectTransform>();
        if (n.rfind("Tick", 0) == 0) {
            float rpm = std::stof(n.substr(4)) * dial->minorStep;
            Vector2 p = rt->anchoredPosition;
            float at = std::atan2(p.y, p.x) * Mathf::Rad2Deg;
            EXPECT_NEAR(Wrap(at - TachometerDial::ScreenAngle(rpm)), 0.0f, 0.01f) << n;
            if (rpm <= 5300) {
                EXPECT_NEAR(Wrap(at - NeedleDirection(rpm)), 0.0f, 0.01f) << n;
            }
            Color col = c->gameObject()->GetComponent<Image>()->color;
            EXPECT_EQ(col == dial->redColor, rpm >= dial->redFrom) << n;
            ++ticks;
        } else if (n.rfind("Number", 0) == 0) {
            numbers.push_back(c->gameObject()->GetComponent<Text>()->text);
        }
    }
    EXPECT_EQ(ticks, 12);  // 0, 500, ... 5500
    EXPECT_EQ(numbers, (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
}

// A key holding an on-screen button presses it as a finger would: the button looks pressed,
// its press runs, and letting go releases and clicks it. Hidden under the key, it only releases.
TEST(ControlKeysTest, AKeyPressesTheButtonVisiblyAndClicksOnRelease) {
    test::TestWorld tw;
    GameObject* canvas = tw->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = tw->CreateObject("Gas", canvas->transform());
    go->AddComponent<RectTransform>()->sizeDelta = {200, 200};
    auto* img = go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    button->colors.fadeDuration = 0;
    go->AddComponent<ControlKeys>()->keys = {KeyCode::W};
    int presses = 0, releases = 0, clicks = 0;
    button->onPress.AddListener([&] { ++presses; });
    button->onRelease.AddListener([&] { ++releases; });
    button->onClick.AddListener([&] { ++clicks; });
    tw.Step();
    const Color normal = img->drawColor();

    InputState& in = InputState::Get();
    in.KeyEvent(KeyCode::W, true);
    tw.Step();
    EXPECT_TRUE(button->isKeyHeld());
    EXPECT_EQ(img->drawColor(), img->color * button->colors.pressedColor);
    EXPECT_NE(img->drawColor(), normal);
    EXPECT_EQ(presses, 1);
    in.KeyEvent(KeyCode::W, false);
    tw.Step();
    EXPECT_EQ(img->drawColor(), normal);
    EXPECT_EQ(std::make_tuple(presses, releases, clicks), std::make_tuple(1, 1, 1));

    in.KeyEvent(KeyCode::W, true);
    tw.Step();
    go->SetActive(false);
    tw.Step();
    in.KeyEvent(KeyCode::W, false);
    tw.Step();
    EXPECT_EQ(std::make_tuple(presses, releases, clicks), std::make_tuple(2, 2, 1));
}

// The player's HUD shows no frame rate; F3 shows the developer's readout anywhere and hides it.
TEST(FrameRateReadout, OnlyWithF3OnTheTestGround) {
    test::TestWorld tw(1.0f / 60.0f);
    tw.Load("test-ground");
    tw.Step(2);
    EXPECT_EQ(tw->FindObjectOfType<HUDFPSMoto>(true), nullptr);
    EXPECT_FALSE(FrameRateOverlay::IsShowing(tw.world()));
    InputState& in = InputState::Get();
    for (bool expectShown : {true, false}) {
        in.KeyEvent(KeyCode::F3, true);
        tw.Step();
        in.KeyEvent(KeyCode::F3, false);
        tw.Step(40);
        EXPECT_EQ(FrameRateOverlay::IsShowing(tw.world()), expectShown);
    }
}

// Sense of speed: the view widens with speed (more under nitro, half with reduce motion), and
// only real landings and hard impacts kick it.
TEST(RideCameraEffectsTest, FieldOfViewAndKicks) {
    RideCameraEffects fx;
    const struct {
        float speed;
        bool nitro, reduce;
        float fov;
    } cases[] = {
        {0, false, false, 60},   {60, false, false, 60}, {130, false, false, 62},  {200, false, false, 68},
        {260, false, false, 68}, {130, true, false, 67}, {200, true, true, 66.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(fx.FieldOfViewFor(60, c.speed, c.nitro, c.reduce), c.fov, 1e-3f)
            << c.speed << (c.nitro ? " nitro" : "") << (c.reduce ? " reduced" : "");
    EXPECT_EQ(RideCameraEffects::LandingStrength(6, 0.1f), 0.0f);  // a bump
    EXPECT_EQ(RideCameraEffects::LandingStrength(1.5f, 1.0f), 0.0f);
    EXPECT_NEAR(RideCameraEffects::LandingStrength(6, 1.0f), 0.5f, 1e-4f);
    EXPECT_EQ(RideCameraEffects::LandingStrength(20, 1.0f), 1.0f);
    EXPECT_EQ(RideCameraEffects::ImpactStrength(0.2f, 1.0f / 60), 0.0f);  // hard braking, ~1.2 g
    EXPECT_GT(RideCameraEffects::ImpactStrength(8.0f, 1.0f / 60), 0.9f);  // a wall at 30 km/h
}

// A jump's landing kicks the chase view, which rings down and leaves the camera where its rig
// put it; with reduce motion on, the same landing leaves the view still.
TEST(RideCameraEffectsTest, ALandingKicksTheViewUnlessMotionIsReduced) {
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
        test::TestWorld tw(1.0f / 60.0f);
        tw.Load("test-ground");
        PlayerPrefsManager::SetReduceMotion(reduce);
        tw.Step(30);
        GameObject* bike = tw->FindWithTag("Player");
        ASSERT_NE(bike, nullptr);
        auto* fx = tw->FindObjectOfType<RideCameraEffects>();
        ASSERT_NE(fx, nullptr);
        // Dropped from 4 m: about 0.9 s of air and 8.9 m/s down at touchdown.
        bike->transform()->SetPosition(bike->transform()->position() + Vector3{0, 4, 0});
        float peak = 0;
        for (int i = 0; i < 120; ++i) {
            tw.Step();
            peak = std::max(peak, fx->kick());
        }
        if (reduce) EXPECT_EQ(peak, 0.0f);
        else EXPECT_GT(peak, 0.5f);
        EXPECT_EQ(fx->kick(), 0.0f);
    }
}

// The exhaust flame: none with the throttle closed, short on the gas, long under nitro.
TEST(ExhaustFlameTest, LengthFollowsThrottleAndNitro) {
    ExhaustFlame f;
    EXPECT_EQ(f.LengthFor(0, false, 0), f.idleLength);
    EXPECT_FLOAT_EQ(f.LengthFor(1, false, 0), f.throttleLength);
    EXPECT_FLOAT_EQ(f.LengthFor(0.5f, true, 0), f.nitroLength);
    EXPECT_FLOAT_EQ(f.LengthFor(1, false, 1), f.throttleLength * (1 + f.flicker));
}

// Escape (or a controller's start button) pauses the test ground with its panel over a hidden
// HUD; Escape again resumes at the old time scale; the panel switches reduce motion and quits.
TEST(PauseTest, EscapePausesResumesAndThePanelQuits) {
    test::TestWorld tw(1.0f / 60.0f);
    tw.Load("test-ground");
    tw.Step(2);
    auto* pause = tw->FindObjectOfType<PauseMenu>();
    ASSERT_NE(pause, nullptr);
    GameObject* panel = tw->FindByPath("Canvas/PausePanel");
    GameObject* hud = tw->FindByPath("Canvas/SafeArea");
    ASSERT_TRUE(panel && hud);
    InputState& in = InputState::Get();
    auto tap = [&](KeyCode k) {
        in.KeyEvent(k, true);
        tw.Step();
        in.KeyEvent(k, false);
        tw.Step();
    };
    tap(KeyCode::Escape);
    EXPECT_TRUE(pause->isPaused());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_FALSE(hud->activeInHierarchy());
    tap(KeyCode::Escape);
    EXPECT_FALSE(pause->isPaused());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_TRUE(hud->activeInHierarchy());

    tap(JoystickButtonKey(7));  // a controller's start button
    ASSERT_TRUE(pause->isPaused());
    UiSystem* ui = tw->GetSystem<UiSystem>();
    EXPECT_FALSE(PlayerPrefsManager::GetReduceMotion());
    EXPECT_TRUE(ui->ScriptClick("Canvas/PausePanel/Window/ReduceMotionButton"));
    tw.Step();
    EXPECT_TRUE(PlayerPrefsManager::GetReduceMotion());
    EXPECT_TRUE(tw->FindByPath("Canvas/PausePanel/Window/ReduceMotionButton/Box/Check")->activeSelf());
    EXPECT_FALSE(Device::quitRequested());
    EXPECT_TRUE(ui->ScriptClick("Canvas/PausePanel/Window/QuitButton"));
    tw.Step();
    EXPECT_TRUE(Device::quitRequested());
}

}  // namespace
}  // namespace nr
