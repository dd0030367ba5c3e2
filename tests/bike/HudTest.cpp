// The riding HUD's own pieces: the tachometer's needle against its printed face, and on-screen
// buttons held from the keyboard.
#include <cmath>

#include <gtest/gtest.h>

#include "bike/BikeGUI.h"
#include "bike/ControlKeys.h"
#include "bike/TachometerDial.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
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

}  // namespace
}  // namespace nr
