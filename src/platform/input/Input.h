#pragma once
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace nr {

// What game code asks of the player's input this frame (InputSystem refreshes it at the start of
// each frame). Keys by KeyCode or by name (see KeyNames); GetKeyDown / GetKeyUp are true for
// exactly one frame per press / release. Screen positions are window pixels, origin at the
// bottom-left, y up. The back key (Android's back button) is KeyCode::Escape.
struct Input {
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // An unknown name reads as not pressed and logs one error per name.
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);

    // Virtual buttons: "Jump", "Submit", "Cancel", "Fire1".
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    // Virtual axes, -1..1: "Horizontal", "Vertical" (smoothed keys, controller sticks),
    // "Mouse X", "Mouse Y", "Mouse ScrollWheel". GetAxisRaw skips the key smoothing.
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Touches of this frame, in the order they began; index < touchCount.
    static Touch GetTouch(int index);
    static std::vector<std::string> GetJoystickNames();
    // Zeroes every smoothed axis and scripted axis value.
    static void ResetInputAxes();

    static int touchCount;
    static std::vector<Touch> touches;
    // Device tilt: the direction of gravity in g, in the screen's frame (x right, y up, z out of
    // the screen towards the player); lying face up reads (0, 0, -1). From the accelerometer
    // where there is one; on desktop simulated from Left/Right, A/D and the left stick, which
    // lean a face-up phone up to 90° either way (full right reads (1, 0, 0)).
    static Vector3 acceleration;
    // True while `acceleration` is the desktop simulation.
    static bool accelerationSimulated;
    static Vector3 mousePosition;
    static Vector2 mousePositionDelta;
    // Wheel notches this frame; +y is away from the user.
    static Vector2 mouseScrollDelta;
    static bool anyKey;
    static bool anyKeyDown;
    // Text typed this frame (UTF-8).
    static std::string inputString;
    // A touch screen is present.
    static bool touchSupported;
    static bool mousePresent;
    // When false, only the first touch is reported.
    static bool multiTouchEnabled;
};

}  // namespace nr
