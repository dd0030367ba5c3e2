/*
 * Checks how raw device events become the per-frame values that game code reads. Most tests push
 * key, mouse, touch, controller or tilt events into the one InputState, call Frame to apply them,
 * and read the outcome through the static Input members. The order matters: an event shows up only
 * after the next Frame, and edges such as "down" hold for that frame alone. Because this state is
 * shared by the whole process, the fixture resets it before each test. Key names and axis
 * smoothing are also tested directly, as plain functions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/InputAxis.h"
#include "platform/input/InputState.h"
#include "platform/input/KeyNames.h"
#include "platform/object/StaticReset.h"

namespace nr {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class InputStateTest : public ::testing::Test {
protected:
    void SetUp() override { StaticReset::ResetAll(); }
    // Bound while the fixture is constructed, before SetUp runs. The tests therefore rely on
    // ResetAll clearing this same object in place and not replacing it.
    InputState& s = InputState::Get();
    void Frame(float dt = kDt) { s.BeginFrame(dt); }
};

// Expected answers for one key in one frame. On the press frame held and down are both true; on
// the release frame held is already false while up is true.
struct KeyFrame {
    bool held, down, up;
};

void ExpectKey(KeyCode k, KeyFrame want, int frame) {
    EXPECT_EQ(Input::GetKey(k), want.held) << "held, frame " << frame;
    EXPECT_EQ(Input::GetKeyDown(k), want.down) << "down, frame " << frame;
    EXPECT_EQ(Input::GetKeyUp(k), want.up) << "up, frame " << frame;
}

TEST_F(InputStateTest, KeyEdgesLastExactlyOneFrame) {
    s.KeyEvent(KeyCode::UpArrow, true);
    Frame();
    ExpectKey(KeyCode::UpArrow, {true, true, false}, 0);
    Frame();
    ExpectKey(KeyCode::UpArrow, {true, false, false}, 1);
    s.KeyEvent(KeyCode::UpArrow, true);  // auto-repeat while held changes nothing
    Frame();
    ExpectKey(KeyCode::UpArrow, {true, false, false}, 2);
    s.KeyEvent(KeyCode::UpArrow, false);
    Frame();
    ExpectKey(KeyCode::UpArrow, {false, false, true}, 3);
    Frame();
    ExpectKey(KeyCode::UpArrow, {false, false, false}, 4);
    EXPECT_TRUE(Input::GetKey("Up") == Input::GetKey(KeyCode::UpArrow));
}

// If the queue were collapsed to the final state, the key would end up released and both taps
// would be lost.
TEST_F(InputStateTest, TapsWithinOneFrameAreSpreadOverFrames) {
    // Down, up, down, up between two frames: each press is held for one frame.
    for (int i = 0; i < 2; ++i) {
        s.KeyEvent(KeyCode::Space, true);
        s.KeyEvent(KeyCode::Space, false);
    }
    // The four queued events are applied one per frame, so they fill frames 0 to 3, and frame 4 is
    // quiet.
    const KeyFrame want[] = {
        {true, true, false}, {false, false, true}, {true, true, false}, {false, false, true}, {false, false, false}};
    for (int f = 0; f < 5; ++f) {
        Frame();
        ExpectKey(KeyCode::Space, want[f], f);
    }
}

TEST_F(InputStateTest, KeyNamesRoundTripAndAliases) {
    // Each value from 1 up to the count must have an enum name and a display name that lead back
    // to it. A new key without both names, or with a name that another key already uses, fails
    // here.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        KeyCode k = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyNames::FromName(KeyNames::EnumName(k)), k) << KeyNames::EnumName(k);
        EXPECT_EQ(KeyNames::FromName(KeyNames::Name(k)), k) << KeyNames::Name(k);
    }
    // Lookup ignores case, and takes both spaced and joined spellings. "AC Back" is a second name
    // for Escape, and an unknown name gives None.
    const std::pair<const char*, KeyCode> cases[] = {
        {"Left Shift", KeyCode::LeftShift},
        {"left shift", KeyCode::LeftShift},
        {"page up", KeyCode::PageUp},
        {"PageDown", KeyCode::PageDown},
        {"Return", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"AC Back", KeyCode::Escape},
        {"joystick button 2", KeyCode::JoystickButton2},
        {"W", KeyCode::W},
        {"7", KeyCode::Alpha7},
        {"Keypad -", KeyCode::KeypadMinus},
        {"Upp", KeyCode::None},
        {"", KeyCode::None},
    };
    for (auto& [name, key] : cases) EXPECT_EQ(KeyNames::FromName(name), key) << name;
}

// Unknown names give the same answer as an idle key or axis, so a caller cannot spot a misspelt
// name from the returned value.
TEST_F(InputStateTest, UnknownKeyNameReadsFalse) {
    EXPECT_FALSE(Input::GetKey("NoSuchKey"));
    EXPECT_FALSE(Input::GetKeyDown("NoSuchKey"));
    EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
}

TEST(InputAxisSmooth, SensitivityGravityAndSnap) {
    struct Case {
        float current, target, dt, want;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.1f, 0.3f},    // rises at sensitivity 3/s
        {0.9f, 1.0f, 0.1f, 1.0f},    // never overshoots
        {1.0f, 0.0f, 0.1f, 0.7f},    // falls back at gravity 3/s
        {0.1f, 0.0f, 0.1f, 0.0f},    // and stops at 0
        {0.8f, -1.0f, 0.1f, -0.3f},  // reversal snaps to 0 first
        {-0.5f, 1.0f, 0.1f, 0.3f},
    };
    // Both rates are 3 per second, so one 0.1 s step moves the value by 0.3. With snap on, 0.8
    // towards -1 first becomes 0 and then -0.3.
    for (const Case& c : cases)
        EXPECT_NEAR(InputAxis::Smooth(c.current, c.target, 3.0f, 3.0f, true, c.dt), c.want, 1e-5f)
            << c.current << " -> " << c.target;
    // Without snap the reversal starts from the current value: 0.8 - 0.3 = 0.5.
    EXPECT_NEAR(InputAxis::Smooth(0.8f, -1.0f, 3.0f, 3.0f, false, 0.1f), 0.5f, 1e-5f);
}

TEST_F(InputStateTest, HorizontalAxisSmoothsKeysAndRawDoesNot) {
    s.KeyEvent(KeyCode::D, true);
    Frame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // The value goes 0.3, 0.6, 0.9 and then stops at exactly 1.0; the remaining frames show that
    // it stays there.
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // Pressing the other way while still holding D cancels out: the value falls back.
    s.KeyEvent(KeyCode::LeftArrow, true);
    Frame(0.1f);
    // Both directions are held, so raw is 1 - 1 = 0. The smoothed value heads for 0 by one step,
    // from 1.0 to 0.7.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7f, 1e-5f);
    // Only LeftArrow is left, so the target becomes -1, opposite in sign to the current 0.7.
    s.KeyEvent(KeyCode::D, false);
    Frame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);  // snap through 0
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

TEST_F(InputStateTest, ControllerStickTriggersAndButtons) {
    s.ControllerAdded(7, "Test pad");
    s.ControllerAxis(7, GamepadAxis::LeftX, 0.1f);   // inside the dead zone
    s.ControllerAxis(7, GamepadAxis::LeftY, -1.0f);  // stick pushed up
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // Full deflection shows after a single 1/60 s frame, where a key would have reached only 3/60
    // = 0.05. Stick values are thus not smoothed.
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);  // stick y grows downwards, "Vertical" upwards
    // The stick is centred first, so that the -1 below comes from the trigger alone.
    s.ControllerAxis(7, GamepadAxis::LeftY, 0.0f);
    s.ControllerAxis(7, GamepadAxis::TriggerLeft, 1.0f);  // brake
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f);

    s.ControllerButton(7, 0, true);  // south button
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton0));
    s.KeyEvent(KeyCode::Space, true);  // a second source of the same button: no second edge
    Frame();
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    // Space is let go in the same frame as the unplugging, so no source holds "Jump" any more and
    // the up edge can appear.
    s.KeyEvent(KeyCode::Space, false);
    s.ControllerRemoved(7);  // unplugging releases what it held
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetKey(KeyCode::JoystickButton0));
    EXPECT_TRUE(Input::GetJoystickNames().empty());
}

TEST_F(InputStateTest, MouseActsAsFingerZero) {
    s.MouseMove({100, 200});
    // Moving the mouse without a button must not create a finger.
    Frame();
    EXPECT_EQ(Input::touchCount, 0);
    s.MouseButton(0, true);
    Frame();
    ASSERT_EQ(Input::touchCount, 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(t.fromMouse);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, (Vector2{100, 200}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    s.MouseMove({130, 190});
    Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // Measured from the previous position: 130 - 100 = 30 and 190 - 200 = -10.
    EXPECT_EQ(t.deltaPosition, (Vector2{30, -10}));
    EXPECT_EQ(Input::mousePositionDelta, (Vector2{30, -10}));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    s.MouseButton(0, false);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount, 0);

    // Right button: a mouse button, not a finger.
    s.MouseButton(1, true);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::touchCount, 0);
}

// The release arrives before any frame has shown the press. It is held back one frame, so game
// code sees Began and Ended separately and a fast click is not lost.
TEST_F(InputStateTest, ClickWithinOneFrameStillBeginsThenEnds) {
    s.MouseMove({10, 10});
    s.MouseButton(0, true);
    s.MouseButton(0, false);
    Frame();
    ASSERT_EQ(Input::touchCount, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount, 0);
}

TEST_F(InputStateTest, FingerIdsAreSmallestFreeNumbers) {
    // Device ids may be any number; the game sees small finger ids, handed out from 0.
    s.TouchEvent(InputSource::Device, 1001, TouchPhase::Began, {1, 1});
    s.TouchEvent(InputSource::Device, 1002, TouchPhase::Began, {2, 2});
    Frame();
    ASSERT_EQ(Input::touchCount, 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    s.TouchEvent(InputSource::Device, 1001, TouchPhase::Ended, {1, 1});
    // Two frames are needed: the first reports finger 0 as Ended, the second drops it and frees
    // its number.
    Frame();
    Frame();
    s.TouchEvent(InputSource::Device, 1003, TouchPhase::Began, {3, 3});
    Frame();
    ASSERT_EQ(Input::touchCount, 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);  // order of beginning is kept
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the freed number is reused
    Input::multiTouchEnabled = false;
    // Both fingers are still down; with multi-touch off only one of them is reported.
    Frame();
    EXPECT_EQ(Input::touchCount, 1);
}

TEST_F(InputStateTest, ReleaseAllLiftsKeysAndCancelsTouches) {
    s.KeyEvent(KeyCode::W, true);
    s.TouchEvent(InputSource::Device, 5, TouchPhase::Began, {1, 1});
    Frame();
    // Takes effect through the next Frame like any other event, so the game still gets a key-up
    // edge. The touch ends as Canceled, not Ended, which lets game code tell an interrupted touch
    // from a lifted finger.
    s.ReleaseAll();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    ASSERT_EQ(Input::touchCount, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputStateTest, TiltSourcesSimulatedSensorScript) {
    Frame();
    EXPECT_TRUE(Input::accelerationSimulated);
    EXPECT_EQ(Input::acceleration, (Vector3{0, 0, -1}));  // lying face up
    s.KeyEvent(KeyCode::RightArrow, true);
    // 30 frames at 1/60 s make 0.5 s, comfortably past the 1/3 s needed. At full lean gravity has
    // moved entirely from z to x.
    for (int i = 0; i < 30; ++i) Frame();  // full lean after 1/3 s
    EXPECT_NEAR(Input::acceleration.x, 1.0f, 1e-5f);
    EXPECT_NEAR(Input::acceleration.z, 0.0f, 1e-5f);

    // A real sensor reading replaces the simulated tilt at once, even though RightArrow is still
    // held.
    s.SetAccelerometer({0.2f, -0.5f, -0.8f});
    Frame();
    EXPECT_FALSE(Input::accelerationSimulated);
    EXPECT_EQ(Input::acceleration, (Vector3{0.2f, -0.5f, -0.8f}));
    // The override wins although the sensor reports after it, so the priority does not depend on
    // which call came last.
    s.SetTiltOverride({0.3f, 0, 0});
    s.SetAccelerometer({0.9f, 0, 0});
    Frame();
    EXPECT_EQ(Input::acceleration, (Vector3{0.3f, 0, 0}));
}

TEST_F(InputStateTest, MouseAxesAndWheel) {
    s.MouseMove({500, 500});
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // the first position is no movement
    s.MouseMove({520, 490});
    s.MouseWheel({0, 2});
    Frame();
    // The mouse moved by (20, -10), which is scaled by 0.1 to 2.0 and -1.0. The wheel axis uses
    // the same factor (2 becomes 0.2), while mouseScrollDelta keeps the unscaled value.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 2.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-5f);
    EXPECT_EQ(Input::mouseScrollDelta, (Vector2{0, 2}));
    Frame();
    // Wheel movement belongs to one frame; without a new event the axis drops straight to 0.
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

}  // namespace
}  // namespace nr
