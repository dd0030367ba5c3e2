/*
 * Drives the UI through the platform's input state and input script rather than by handing
 * pointers to the UI system. Rig builds a world with one canvas and puts counting buttons on it;
 * the tests then post touches, mouse moves, keys or text, or play a script. Posted input takes
 * effect when the world steps, so a step separates events that must be seen one after another.
 * InputState is shared between tests, so Rig resets it before use.
 */
#include <gtest/gtest.h>

#include "platform/input/InputScript.h"
#include "platform/input/InputState.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "testkit/TestWorld.h"

namespace nr::test {
namespace {

// The UI as the game runs it: every platform system installed, pointers and text from the input
// state (window pixels, y up from the bottom), the input script's clicks hooked up.
struct Rig {
    // The UI system and the canvas are fetched from this world by initialisers, so it must be
    // declared before them.
    TestWorld t;
    UiSystem* ui = t->GetSystem<UiSystem>();
    GameObject* canvas = t->CreateObject("Canvas");

    Rig() {
        canvas->AddComponent<Canvas>();
        // Clears touches, keys and mouse state that an earlier test may have left in the
        // singleton.
        InputState::Get().Reset();
    }
    struct Held {
        Button* button;
        int presses = 0, releases = 0, clicks = 0;
    };
    GameObject* Box(const std::string& name, Vector2 pos, Vector2 size) {
        GameObject* go = t->CreateObject(name, canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        go->AddComponent<Image>();
        return go;
    }
    // The listeners keep a reference to h, so it must stay at the same address for as long as the
    // button can fire.
    void Wire(Held& h, GameObject* go) {
        h.button = go->AddComponent<Button>();
        h.button->onPress.AddListener([&h] { ++h.presses; });
        h.button->onRelease.AddListener([&h] { ++h.releases; });
        h.button->onClick.AddListener([&h] { ++h.clicks; });
    }
    // Input position (y up) of a canvas point given from the centre in reference units.
    static Vector2 InputAt(Vector2 fromCentre) {
        // Adds y instead of subtracting it, because input also counts upwards. On a 1280x720
        // screen the scale is 2/3, so {600, -300} becomes (640 + 400, 360 - 200) = (1040, 160).
        float s = Canvas::ComputeScale({float(Screen::width), float(Screen::height)}, {1920, 1080}, 0.5f);
        return {Screen::width * 0.5f + fromCentre.x * s, Screen::height * 0.5f + fromCentre.y * s};
    }
};

TEST(UiInput, TouchesAndTheMouseFromTheInputState) {
    Rig r;
    Rig::Held throttle, brake;
    r.Wire(throttle, r.Box("Throttle", {600, -300}, {240, 240}));
    r.Wire(brake, r.Box("Brake", {-600, -300}, {240, 240}));
    r.t.Step();
    InputState& in = InputState::Get();
    in.TouchEvent(InputSource::Device, 11, TouchPhase::Began, Rig::InputAt({600, -300}));
    r.t.Step();
    in.TouchEvent(InputSource::Device, 12, TouchPhase::Began, Rig::InputAt({-600, -300}));
    r.t.Step(3);
    EXPECT_TRUE(throttle.button->isPressed());
    EXPECT_TRUE(brake.button->isPressed());
    // Only touch 12 ends, so Brake is released and clicked while touch 11 still holds Throttle.
    in.TouchEvent(InputSource::Device, 12, TouchPhase::Ended, Rig::InputAt({-600, -300}));
    r.t.Step(2);
    EXPECT_EQ(brake.releases, 1);
    EXPECT_EQ(brake.clicks, 1);
    EXPECT_TRUE(throttle.button->isPressed());
    in.TouchEvent(InputSource::Device, 11, TouchPhase::Ended, Rig::InputAt({600, -300}));
    r.t.Step(2);
    EXPECT_EQ(throttle.releases, 1);

    // The left mouse button is the mouse pointer, not a second finger as well.
    in.MouseMove(Rig::InputAt({600, -300}));
    r.t.Step();
    EXPECT_TRUE(r.ui->IsPointerOverUI());
    in.MouseButton(0, true);
    r.t.Step();
    in.MouseButton(0, false);
    r.t.Step();
    // One press from touch 11 and one from the mouse. A mouse button that also counted as a touch
    // could push this higher.
    EXPECT_EQ(throttle.presses, 2);
    EXPECT_EQ(throttle.clicks, 2);
    in.MouseMove(Rig::InputAt({0, 300}));
    r.t.Step();
    EXPECT_FALSE(r.ui->IsPointerOverUI());
}

TEST(UiInput, TypedTextAndEditingKeysReachTheFocusedField) {
    Rig r;
    GameObject* go = r.Box("Name", {0, 0}, {600, 120});
    GameObject* label = r.t->CreateObject("Text", go->transform());
    label->AddComponent<RectTransform>()->sizeDelta = {560, 100};
    auto* field = go->AddComponent<InputField>();
    field->textComponent = label->AddComponent<Text>();
    r.t.Step();
    // Gives the field focus directly, so the test needs no tap.
    field->ActivateInputField();
    InputState& in = InputState::Get();
    in.TextInput("Vexx");
    // The text must be in the field before Backspace goes down, which then takes one x off "Vexx".
    r.t.Step();
    in.KeyEvent(KeyCode::Backspace, true);
    r.t.Step();
    in.KeyEvent(KeyCode::Backspace, false);
    in.KeyEvent(KeyCode::Return, true);
    r.t.Step();
    EXPECT_EQ(field->text, "Vex");
    // Return ends editing and keeps the text typed so far.
    EXPECT_FALSE(field->isFocused());
}

TEST(UiInput, TheInputScriptClicksAndHoldsByPath) {
    Rig r;
    Rig::Held pause, throttle;
    GameObject* panel = r.Box("Hud", {0, 0}, {1920, 1080});
    // The panel fills the layout and is there just as a parent, so its image must not catch
    // pointers.
    panel->GetComponent<Image>()->raycastTarget = false;
    GameObject* p = r.t->CreateObject("Pause", panel->transform());
    p->AddComponent<RectTransform>();
    p->AddComponent<Image>();
    r.Wire(pause, p);
    r.Wire(throttle, r.Box("Throttle", {600, -300}, {240, 240}));
    std::string error;
    auto script = InputScript::Parse(R"({"events": [
        {"t": 0.1, "click": "Canvas/Hud/Pause"},
        {"t": 0.2, "press": "Canvas/Throttle"},
        {"t": 0.5, "release": "Canvas/Throttle"}]})",
                                     "test", &error);
    ASSERT_TRUE(script) << error;
    r.t->GetSystem<InputSystem>()->PlayScript(std::move(*script));
    // Six frames of 0.05 s reach 0.3 s: past the click at 0.1 and the press at 0.2, but short of
    // the release at 0.5, so Throttle is still held. The second run reaches 0.6 s and passes the
    // release.
    r.t.Run(0.3, 0.05f);
    EXPECT_EQ(pause.clicks, 1);
    EXPECT_TRUE(throttle.button->isPressed());
    r.t.Run(0.3, 0.05f);
    EXPECT_EQ(throttle.releases, 1);
}

}  // namespace
}  // namespace nr::test
