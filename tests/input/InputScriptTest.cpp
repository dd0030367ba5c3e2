/*
 * Exercises JSON input scripts from two sides: playing them back through an InputSystem, and
 * parsing them into an InputScript or an error message. The playback tests turn text into a
 * script, hand it to PlayScript, step frames and then read the result from the static Input
 * members or from hooks on the player. PlayScript has to come before the first frame, because that
 * frame is script time 0 and already delivers the events at t = 0. The parsing tests need no world
 * and look only at the returned script and the error text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputState.h"
#include "platform/input/InputSystem.h"
#include "platform/object/Debug.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "testkit/SystemWorld.h"

namespace nr {
namespace {

// Uses EXPECT_TRUE because a fatal ASSERT needs a function returning void. On a parse error it
// records the message and returns an empty script, so the caller runs on without dereferencing an
// empty result.
InputScript MustParse(const std::string& text) {
    std::string error;
    auto s = InputScript::Parse(text, "test.json", &error);
    EXPECT_TRUE(s) << error;
    return s ? *s : InputScript{};
}

// A world with only the input system, stepped at 0.1 s per frame.
class ScriptWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // Ownership moves into the test world here; the fixture keeps only the pointer that Add
        // returns.
        input = bare.Add(std::make_unique<InputSystem>());
        input->screenSize = [] { return Vector2{960, 540}; };  // half the reference canvas
    }
    // The first call after PlayScript shows script time 0, so call n shows time (n - 1) * 0.1 s.
    // The event times in the scripts below are chosen against this step.
    void Frame() { bare.Frames(1, 0.1f); }

    test::SystemWorld bare;
    // Initialised from bare, so it must stay declared after it: members are initialised in
    // declaration order.
    World* world = &bare.world();
    InputSystem* input = nullptr;
};

TEST_F(ScriptWorld, TouchPhasesWithDeltas) {
    // Nothing is scripted at t = 0.2. That gap is what produces the Stationary row in the table
    // below.
    input->PlayScript(MustParse(R"({"events": [
        {"t": 0.0, "touch": 0, "phase": "began", "pos": [200, 100]},
        {"t": 0.1, "touch": 0, "phase": "moved", "pos": [400, 300]},
        {"t": 0.3, "touch": 0, "phase": "ended", "pos": [600, 300]}
    ]})"));
    struct Want {
        TouchPhase phase;
        Vector2 pos, delta;
        // Time since the touch last changed, not since the last frame. The change at 0.1 s gives
        // 0.2 - 0.1 = 0.1 for the stationary frame and 0.3 - 0.1 = 0.2 for the end, so a
        // stationary frame does not restart the count.
        float deltaTime;
    };
    // Positions scale from the 1920×1080 reference to the 960×540 window.
    const Want want[] = {
        {TouchPhase::Began, {100, 50}, {0, 0}, 0.0f},
        {TouchPhase::Moved, {200, 150}, {100, 100}, 0.1f},
        {TouchPhase::Stationary, {200, 150}, {0, 0}, 0.1f},
        {TouchPhase::Ended, {300, 150}, {100, 0}, 0.2f},
    };
    for (int f = 0; f < 4; ++f) {
        Frame();
        // Fatal on purpose: without a touch, GetTouch(0) below would have nothing to return.
        ASSERT_EQ(Input::touchCount, 1) << "frame " << f;
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.phase, want[f].phase) << "frame " << f;
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_FALSE(t.fromMouse);
        EXPECT_NEAR(t.position.x, want[f].pos.x, 1e-3f) << "frame " << f;
        EXPECT_NEAR(t.position.y, want[f].pos.y, 1e-3f) << "frame " << f;
        EXPECT_NEAR(t.deltaPosition.x, want[f].delta.x, 1e-3f) << "frame " << f;
        EXPECT_NEAR(t.deltaPosition.y, want[f].delta.y, 1e-3f) << "frame " << f;
        EXPECT_NEAR(t.deltaTime, want[f].deltaTime, 1e-4f) << "frame " << f;
    }
    // A touch is still counted in the frame that reports Ended and is gone one frame later.
    Frame();
    EXPECT_EQ(Input::touchCount, 0);
    EXPECT_TRUE(input->scriptPlayer()->finished());
}

TEST_F(ScriptWorld, KeysAxesTiltAndTextAtTheirTimes) {
    // The release is listed before the press, so playback has to follow t and not the order in the
    // file. The extra "comment" field must be accepted, although other unknown fields are rejected
    // by the parser.
    input->PlayScript(MustParse(R"({"events": [
        {"t": 0.2, "key": "Up", "down": false},
        {"t": 0.0, "key": "Up", "down": true, "comment": "file order does not matter"},
        {"t": 0.1, "axis": "Horizontal", "value": -0.5},
        {"t": 0.1, "tilt": [0.3, 0.0, -0.9]},
        {"t": 0.1, "text": "Rider"}
    ]})"));
    Frame();  // t = 0
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
    // The axis event is due at 0.1 s, so nothing may show a frame early.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Frame();  // t = 0.1
    EXPECT_TRUE(Input::GetKey("Up"));
    EXPECT_FALSE(Input::GetKeyDown("Up"));
    // Key smoothing at 3 per second would only have reached -0.3 after this 0.1 s frame.
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.5f);  // a scripted axis is not smoothed
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -0.5f);
    EXPECT_EQ(Input::acceleration, (Vector3{0.3f, 0.0f, -0.9f}));
    EXPECT_EQ(Input::inputString, "Rider");
    Frame();  // t = 0.2
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
    // Text lasts for the one frame in which it arrives.
    EXPECT_EQ(Input::inputString, "");
}

TEST_F(ScriptWorld, ScriptTimeRunsWhileTheGameIsPaused) {
    input->PlayScript(MustParse(R"({"events": [{"t": 0.25, "key": "Escape", "down": true}]})"));
    Time::timeScale = 0.0f;
    // These frames stand at script times 0, 0.1 and 0.2, all short of 0.25. The fourth, at 0.3, is
    // the first to pass the event time. If script time were scaled by timeScale it would stay at 0
    // and the key would never go down.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(ScriptWorld, UiAndCallEventsGoToHooks) {
    // The player is kept by reference because the hooks are set on it after PlayScript. They must
    // be in place before the first frame, which already delivers the click and the press.
    InputScriptPlayer& p = input->PlayScript(MustParse(R"({"events": [
        {"t": 0.0, "click": "Canvas/PausePanel/ResumeButton"},
        {"t": 0.0, "press": "Canvas/Controls/Throttle"},
        {"t": 0.1, "release": "Canvas/Controls/Throttle"},
        {"t": 0.1, "call": "Game/Controller:GameControllerScript.pauseElements", "arg": 2},
        {"t": 0.1, "call": "GameController:Sound.SetVolume", "arg": 0.5},
        {"t": 0.1, "call": "GameController:GameControllerScript.pauseGame"}
    ]})"));
    std::vector<std::string> log;
    // The hooks capture log and calls by reference, so frames may run only while these locals are
    // alive.
    p.onClick = [&](const std::string& path) { log.push_back("click " + path); };
    p.onPress = [&](const std::string& path) { log.push_back("press " + path); };
    p.onRelease = [&](const std::string& path) { log.push_back("release " + path); };
    std::vector<ScriptCall> calls;
    p.onCall = [&](const ScriptCall& c) { calls.push_back(c); };
    Frame();
    // Events with equal times arrive in file order: click first, then press.
    EXPECT_EQ(log,
              (std::vector<std::string>{"click Canvas/PausePanel/ResumeButton", "press Canvas/Controls/Throttle"}));
    Frame();
    EXPECT_EQ(log.back(), "release Canvas/Controls/Throttle");
    ASSERT_EQ(calls.size(), 3u);
    // The call string splits at the colon and then at the dot. The slash belongs to the object
    // path and stays in target.
    EXPECT_EQ(calls[0].target, "Game/Controller");
    EXPECT_EQ(calls[0].component, "GameControllerScript");
    EXPECT_EQ(calls[0].method, "pauseElements");
    // The type of the argument follows the JSON: 2 arrives as int, 0.5 as float, and a missing
    // "arg" as monostate. std::get throws if the variant holds another type, so a changed number
    // type fails here as well.
    EXPECT_EQ(std::get<int>(calls[0].arg), 2);
    EXPECT_FLOAT_EQ(std::get<float>(calls[1].arg), 0.5f);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(calls[2].arg));
}

TEST_F(ScriptWorld, MissingHookWarnsOncePerKind) {
    input->PlayScript(MustParse(R"({"events": [
        {"t": 0.0, "click": "A"}, {"t": 0.0, "click": "B"}, {"t": 0.0, "call": "A:B.c"}
    ]})"));
    Frame();
    // The two clicks share one warning and the call adds the second, hence 2 for three events. The
    // count is absolute, so any other warning recorded during the test would break it.
    EXPECT_EQ(Debug::RecordedWarnings().size(), 2u);
}

TEST(InputScriptParse, RejectsMalformedFilesNamingEventAndField) {
    struct Case {
        const char* text;
        const char* expected;  // must appear in the message
    };
    // The cases run from the whole file down to single fields. The number in events[...] counts
    // from 0 in file order; the "Upp" and "begins again" cases put a valid event first to show
    // that the message names the second one. Expected texts are fragments, so the rest of a
    // message may change freely.
    const Case cases[] = {
        {R"({"events": [)", "not valid JSON"},
        {R"([1, 2])", "expected an object"},
        {R"({"evnts": []})", "unknown field \"evnts\""},
        {R"({"events": {}})", "events: expected a list"},
        {R"({"events": [{"key": "Up", "down": true}]})", "events[0]: missing field \"t\""},
        {R"({"events": [{"t": -1, "key": "Up", "down": true}]})", "events[0].t: time -1 is negative"},
        {R"({"events": [{"t": "soon", "key": "Up", "down": true}]})", "events[0].t: expected a time"},
        {R"({"events": [{"t": 0}]})", "events[0]: no event kind"},
        {R"({"events": [{"t": 0, "key": "Up", "down": true, "click": "X"}]})", "has both \"key\" and \"click\""},
        {R"({"events": [{"t": 0, "key": "Up", "down": true}, {"t": 1, "key": "Upp", "down": true}]})",
         "events[1].key: unknown key \"Upp\""},
        {R"({"events": [{"t": 0, "key": "Up"}]})", "events[0]: missing field \"down\""},
        {R"({"events": [{"t": 0, "key": "Up", "down": 1}]})", "events[0].down: expected true or false"},
        {R"({"events": [{"t": 0, "key": "Up", "donw": true}]})", "unknown field \"donw\" for a \"key\" event"},
        {R"({"events": [{"t": 0, "axis": "Sideways", "value": 1}]})", "events[0].axis: unknown axis \"Sideways\""},
        {R"({"events": [{"t": 0, "axis": "Vertical", "value": 2}]})", "events[0].value: 2 is outside -1..1"},
        {R"({"events": [{"t": 0, "tilt": [1, 2]}]})", "events[0].tilt: expected a list of 3 numbers"},
        {R"({"events": [{"t": 0, "touch": 0, "phase": "start", "pos": [1, 1]}]})", "events[0].phase: expected one of"},
        {R"({"events": [{"t": 0, "touch": 0, "phase": "began"}]})", "events[0]: missing field \"pos\""},
        {R"({"events": [{"t": 0, "touch": 0, "phase": "began", "pos": [2000, 10]}]})",
         "events[0].pos: [2000, 10] is outside the 1920×1080 reference canvas"},
        {R"({"events": [{"t": 0, "touch": -1, "phase": "began", "pos": [1, 1]}]})",
         "events[0].touch: expected a finger"},
        {R"({"events": [{"t": 1, "touch": 3, "phase": "ended"}]})", "events[0].phase: touch 3 is not down"},
        {R"({"events": [{"t": 0, "touch": 0, "phase": "began", "pos": [1, 1]},
                        {"t": 1, "touch": 0, "phase": "began", "pos": [1, 1]}]})",
         "events[1].phase: touch 0 begins again"},
        {R"({"events": [{"t": 0, "click": ""}]})", "events[0].click: expected an object path"},
        {R"({"events": [{"t": 0, "call": "GameController.pauseElements"}]})",
         "events[0].call: expected \"Object:Component.method\""},
        {R"({"events": [{"t": 0, "call": "A:B.c", "arg": [1]}]})", "events[0].arg: expected a number"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the checks.
        std::string error;
        auto s = InputScript::Parse(c.text, "bad.json", &error);
        EXPECT_FALSE(s) << c.text;
        // Each message must also carry the name passed to Parse, so that a user can tell which
        // script is bad.
        EXPECT_NE(error.find("input script bad.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "message: " << error << "\nwanted: " << c.expected;
    }
}

// Checked in file order, the "ended" event would come first and be refused because touch 1 is not
// down yet. Sorted by time, the script is valid.
TEST(InputScriptParse, TouchOrderIsCheckedInTimeOrderNotFileOrder) {
    std::string error;
    auto s = InputScript::Parse(R"({"events": [
        {"t": 2, "touch": 1, "phase": "ended"},
        {"t": 1, "touch": 1, "phase": "began", "pos": [5, 5]}
    ]})",
                                "x", &error);
    ASSERT_TRUE(s) << error;
    // After sorting, the first event is the one at t = 1, yet it keeps its file position 1.
    EXPECT_EQ(s->events()[0].index, 1);
    // The duration is the time of the latest event, even though that event stands first in the
    // file.
    EXPECT_DOUBLE_EQ(s->duration(), 2.0);
}

// A file that cannot be opened gives an empty result and a message with its path, just as a parse
// error is returned and not thrown.
TEST(InputScriptParse, MissingFileIsReported) {
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.json", &error));
    EXPECT_NE(error.find("/nonexistent/script.json: cannot open"), std::string::npos) << error;
}

}  // namespace
}  // namespace nr
