#pragma once
#include <cstdint>

namespace nr {

// Every key, mouse button and game-controller button the game can ask about. Controller buttons
// are "joystick buttons" of any connected controller, numbered as on common pads:
// 0 south (A / cross), 1 east (B / circle), 2 west (X / square), 3 north (Y / triangle),
// 4 left shoulder, 5 right shoulder, 6 back, 7 start, 8 left stick press, 9 right stick press,
// 10 guide, 11..14 d-pad up, down, left, right.
// clang-format off
enum class KeyCode : uint16_t {
    None = 0,
    Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, CapsLock,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash,
    BackQuote, Pause,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
    JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
    JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
    JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
    JoystickButton15, JoystickButton16, JoystickButton17, JoystickButton18, JoystickButton19,
    Count
};
// clang-format on

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);
constexpr int kMouseButtonCount = 7;
constexpr int kJoystickButtonCount = 20;

constexpr KeyCode MouseButtonKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}
constexpr KeyCode JoystickButtonKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + button);
}

}  // namespace nr
