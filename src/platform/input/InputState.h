#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/input/GamepadAxis.h"
#include "platform/input/InputAxis.h"
#include "platform/input/InputButton.h"
#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace nr {

// Everything the game can ask of its input, in one place. Backends (SDL), the input script and
// tests report events here at any time; BeginFrame turns the events since the previous frame
// into this frame's held keys, down/up edges, touch phases and smoothed axes, and publishes the
// frame's values to the Input facade. A press and a release of the same key (or a touch's begin
// and end) inside one frame are spread over two frames, so every press is seen held for at
// least one frame and every edge lasts exactly one frame.
//
// Screen positions are window pixels with the origin at the bottom-left and y up.
class InputState {
public:
    InputState();

    // The process-wide state the Input facade reads.
    static InputState& Get();

    // Back to the start: nothing held, no touches, no controllers, default axes and buttons.
    void Reset();

    // ---- events, applied at the next BeginFrame ----
    void KeyEvent(KeyCode key, bool down);
    void MouseMove(Vector2 position);
    // Buttons 0 left, 1 right, 2 middle, 3.. extra.
    void MouseButton(int button, bool down);
    // Wheel notches; +y scrolls away from the user.
    void MouseWheel(Vector2 notches);
    // Touch events by reporter and that reporter's id for the finger. Moved/Ended/Canceled for
    // an unknown finger are ignored.
    void TouchEvent(InputSource source, int64_t id, TouchPhase phase, Vector2 position, float pressure = 1.0f);
    void TextInput(const std::string& utf8);
    // Releases every key, button and touch (the window lost focus, the app was suspended).
    void ReleaseAll();

    // ---- continuous values, read at the next BeginFrame ----
    void ControllerAdded(int id, const std::string& name);
    void ControllerRemoved(int id);
    // Sticks -1..1 (+y down), triggers 0..1.
    void ControllerAxis(int id, GamepadAxis axis, float value);
    void ControllerButton(int id, int button, bool down);
    // A real accelerometer: gravity direction in g in the screen's frame (x right, y up, z out
    // of the screen towards the viewer); a phone lying face up reads (0, 0, -1).
    void SetAccelerometer(Vector3 g);
    void SetAccelerometerPresent(bool present);
    // A scripted tilt replaces the sensor and the simulation from now on.
    void SetTiltOverride(Vector3 g);
    // A scripted analog value for a virtual axis; it counts like a controller stick held there.
    void SetAxisOverride(const std::string& axis, float value);
    void SetTouchSupported(bool supported) { touchSupported_ = supported; }
    void SetMousePresent(bool present) { mousePresent_ = present; }

    // Turns the queued events into this frame's state; dt is real seconds since the last frame.
    void BeginFrame(float dt);

    // ---- this frame's state ----
    bool Held(KeyCode k) const { return Index(k) >= 0 && held_[Index(k)]; }
    bool Down(KeyCode k) const { return Index(k) >= 0 && down_[Index(k)]; }
    bool Up(KeyCode k) const { return Index(k) >= 0 && up_[Index(k)]; }
    const InputAxis* FindAxis(const std::string& name) const;
    InputAxis* FindAxis(const std::string& name);
    const InputButton* FindButton(const std::string& name) const;
    const std::vector<Touch>& touches() const { return touches_; }
    Vector2 mousePosition() const { return mouse_; }
    std::vector<std::string> ControllerNames() const;
    bool accelerometerPresent() const { return sensorPresent_; }
    // Zeroes the smoothed axes (after a pause, a scene change).
    void ResetAxes();

    // The default mapping; edit to rebind. "Horizontal": Left/Right, A/D, left stick, d-pad.
    // "Vertical": Up/Down, W/S, left stick (up is +1), triggers (right +, left -), d-pad.
    // "Mouse X", "Mouse Y": mouse movement × 0.1 per pixel; "Mouse ScrollWheel": notches × 0.1.
    std::vector<InputAxis> axes;
    // "Jump": Space and the south button. "Submit": Return, keypad Enter, south button.
    // "Cancel": Escape and the east button. "Fire1": Left Ctrl, the left mouse button, the west
    // button.
    std::vector<InputButton> buttons;
    // On desktop the left mouse button is also finger 0 (see Touch::fromMouse).
    bool mouseActsAsTouch = true;
    // Desktop tilt: Left/Right, A/D and the left stick lean a phone lying flat up to 90° either
    // way, moving at this many full leans per second.
    float simulatedTiltSpeed = 3.0f;

    // The names the default mapping defines (the input script checks axis names against them).
    static const std::vector<std::string>& DefaultAxisNames();

private:
    static int Index(KeyCode k) {
        int i = static_cast<int>(k);
        return i > 0 && i < kKeyCodeCount ? i : -1;
    }
    struct Event {
        enum class Type { Key, MouseMove, Wheel, Touch, Text, ReleaseAll };
        explicit Event(Type t) : type(t) {}
        Type type;
        KeyCode key = KeyCode::None;
        bool down = false;
        Vector2 pos;
        InputSource source = InputSource::Device;
        int64_t id = 0;
        TouchPhase phase = TouchPhase::Began;
        float pressure = 1.0f;
        std::string text;
    };
    struct ActiveTouch {
        InputSource source;
        int64_t id;
        int fingerId;
        Vector2 pos, startPos, framePos;
        float pressure = 1.0f;
        double lastChange = 0;
        float deltaTime = 0;
        bool began = false;  // began this frame
        bool moved = false;  // moved this frame
        bool ended = false;  // ended or canceled this frame (removed next frame)
        bool canceled = false;
    };
    struct Controller {
        std::string name;
        std::array<float, kGamepadAxisCount> axes{};
        std::set<int> buttons;
    };
    // False when the event must wait for the next frame.
    bool Apply(const Event& e);
    bool ApplyTouch(const Event& e);
    int FreeFingerId(int preferred) const;
    void UpdateAxes(float dt);
    void UpdateTilt(float dt);
    void Publish();
    void SetDefaults();

    std::vector<Event> queue_;
    std::array<bool, kKeyCodeCount> held_{}, down_{}, up_{}, edged_{};
    std::array<int, kJoystickButtonCount> padHolders_{};
    Vector2 mouse_, mouseFrame_, mouseDelta_, wheel_;
    Vector2 mouseReported_;  // the latest position fed, ahead of the queue
    bool mouseSeen_ = false;
    bool mouseButton0Reported_ = false;
    std::vector<ActiveTouch> active_;
    std::vector<Touch> touches_;
    std::map<int, Controller> controllers_;
    std::map<std::string, float> axisOverrides_;
    std::optional<Vector3> tiltOverride_;
    Vector3 sensor_{0, 0, -1};
    bool sensorPresent_ = false;
    float simulatedLean_ = 0;  // -1..1
    std::string text_;
    bool touchSupported_ = false;
    bool mousePresent_ = true;
    double clock_ = 0;
};

}  // namespace nr
