/*
 * Translates SDL events into calls on the shared InputState, converting positions to pixels with
 * the origin at the bottom left. Init starts the controller and sensor subsystems and opens an
 * accelerometer, Feed then takes the events one by one, and Shutdown closes what was opened. Open
 * controllers, the sensor and the display orientation live in one static record that these calls
 * share. The conversions of keys, buttons, window positions and tilt use only their arguments, so
 * they can be checked without a window or a device.
 */
#include "platform/backend/sdl/SdlInput.h"

#include <SDL.h>

#include <filesystem>
#include <map>

#include "platform/input/InputState.h"
#include "platform/object/Debug.h"
#include "platform/object/ProjectSettings.h"

namespace nr {

namespace {

// Controllers are keyed by joystick instance id, the id that later axis, button and removal events
// carry.
struct SdlInputData {
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    SDL_Sensor* accel = nullptr;
    SDL_SensorID accelId = -1;
    SdlInput::Orientation orientation = SdlInput::Orientation::Landscape;
    // Set only once the subsystems have started, so Shutdown does not quit what Init failed to
    // start.
    bool started = false;
};

// A function-local static is built on first use, so it is ready whichever call comes first.
SdlInputData& Data() {
    static SdlInputData d;
    return d;
}

SdlInput::Orientation FromSdl(SDL_DisplayOrientation o) {
    switch (o) {
        case SDL_ORIENTATION_PORTRAIT:
            return SdlInput::Orientation::Portrait;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            return SdlInput::Orientation::PortraitFlipped;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            return SdlInput::Orientation::LandscapeFlipped;
        // An unknown orientation counts as landscape.
        default:
            return SdlInput::Orientation::Landscape;
    }
}

SDL_Window* WindowFor(Uint32 windowId) {
    SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!w) w = SDL_GetMouseFocus();
    if (!w) w = SDL_GetKeyboardFocus();
    return w;
}

// SDL gives mouse positions in window units, which differ from pixels on high-density displays, so
// both sizes are needed. With no window the position passes through unscaled and with y still
// counted from the top.
Vector2 MouseToScreen(Uint32 windowId, int x, int y) {
    SDL_Window* w = WindowFor(windowId);
    if (!w) return Vector2{static_cast<float>(x), static_cast<float>(y)};
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GetWindowSizeInPixels(w, &pw, &ph);
    return SdlInput::WindowToScreen(static_cast<float>(x), static_cast<float>(y), ww, wh, pw, ph);
}

// Fingers arrive as fractions of the window from its top left: (0.25, 0.25) in 800 x 600 pixels
// becomes (200, 450). With no window the size stays 1 x 1, so the result is still a fraction, with
// y flipped.
Vector2 FingerToScreen(Uint32 windowId, float nx, float ny) {
    SDL_Window* w = WindowFor(windowId);
    int pw = 1, ph = 1;
    if (w) SDL_GetWindowSizeInPixels(w, &pw, &ph);
    return Vector2{nx * static_cast<float>(pw), (1.0f - ny) * static_cast<float>(ph)};
}

// The device index is only a position in SDL's current device list and can shift as devices come
// and go, so it is used to open the controller and not kept.
void OpenController(int deviceIndex) {
    SdlInputData& d = Data();
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A second report of an open controller is ignored, which avoids opening it twice and
    // announcing it again.
    if (d.controllers.count(id)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Debug::LogWarning(fmt::format("Controller {} could not be opened: {}", deviceIndex, SDL_GetError()));
        return;
    }
    id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    d.controllers[id] = gc;
    const char* name = SDL_GameControllerName(gc);
    // The controller is announced after it is in the map, so a failed open never reaches
    // InputState.
    InputState::Get().ControllerAdded(id, name ? name : "Game controller");
    Debug::Log(fmt::format("Controller connected: {}", name ? name : "(unnamed)"));
}

// An id that was never opened, or is already closed, is ignored. Erasing the entry is also what
// brings the loop in Shutdown to its end.
void CloseController(SDL_JoystickID id) {
    SdlInputData& d = Data();
    auto it = d.controllers.find(id);
    if (it == d.controllers.end()) return;
    SDL_GameControllerClose(it->second);
    d.controllers.erase(it);
    InputState::Get().ControllerRemoved(id);
}

// SDL numbers the middle button 2 and the right one 3, while here right is 1 and middle is 2, so
// subtracting one would swap them. Other buttons give -1, which Feed drops.
int MouseButtonIndex(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

// Puts the device id in the upper half so that equal finger numbers on two touch devices get
// different keys: finger 5 on device 2 gives 2 * 2^32 + 5. The shift is done unsigned because
// overflow there is well defined.
int64_t FingerKey(SDL_TouchID device, SDL_FingerID finger) {
    return static_cast<int64_t>(static_cast<uint64_t>(finger) ^ (static_cast<uint64_t>(device) << 32));
}

}  // namespace

// A false result concerns controllers and sensors only. Touch and mouse are set up before that
// step, so they work even then.
bool SdlInput::Init(std::string* error) {
    SdlInputData& d = Data();
    InputState& state = InputState::Get();
    // Only a first answer: Feed turns touch support on when a finger event arrives, even if no
    // touch device was listed here.
    state.SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    state.SetMousePresent(true);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        if (error) *error = std::string("game controllers and sensors are unavailable: ") + SDL_GetError();
        return false;
    }
    d.started = true;
    std::string db = AssetPaths::Resolve("input/gamecontrollerdb.txt");
    std::error_code ec;
    // The mapping file is optional: a missing one is passed over silently and an unreadable one
    // only logs a warning. It is read before any controller is opened, as controllers open later
    // from events.
    if (std::filesystem::exists(db, ec) && SDL_GameControllerAddMappingsFromFile(db.c_str()) < 0)
        Debug::LogWarning(fmt::format("Controller mappings in {} not read: {}", db, SDL_GetError()));
    // Reads the starting orientation, since display events report only later changes.
    d.orientation = FromSdl(SDL_GetDisplayOrientation(0));
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        d.accel = SDL_SensorOpen(i);
        // An accelerometer that will not open is skipped and the next sensor is tried; the first
        // that opens is kept.
        if (!d.accel) continue;
        d.accelId = SDL_SensorGetInstanceID(d.accel);
        state.SetAccelerometerPresent(true);
        Debug::Log(fmt::format("Accelerometer: {}", SDL_SensorGetName(d.accel) ? SDL_SensorGetName(d.accel) : "?"));
        break;
    }
    // Controllers already plugged in arrive as SDL_CONTROLLERDEVICEADDED events.
    return true;
}

// Controllers and the sensor are closed before their subsystems quit, while their handles are
// still valid. Everything is reset on the way, so a second call finds nothing to close and Init
// can run again.
void SdlInput::Shutdown() {
    SdlInputData& d = Data();
    while (!d.controllers.empty()) CloseController(d.controllers.begin()->first);
    if (d.accel) SDL_SensorClose(d.accel);
    d.accel = nullptr;
    d.accelId = -1;
    InputState::Get().SetAccelerometerPresent(false);
    if (d.started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    d.started = false;
}

void SdlInput::Feed(const SDL_Event& e) {
    InputState& s = InputState::Get();
    SdlInputData& d = Data();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The system repeats key-down events while a key is held; dropping them leaves one
            // press and one release.
            if (e.key.repeat) return;
            s.KeyEvent(KeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode), e.type == SDL_KEYDOWN);
            return;
        case SDL_TEXTINPUT:
            s.TextInput(e.text.text);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // a finger already reported as a touch
            s.MouseMove(MouseToScreen(e.motion.windowID, e.motion.x, e.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The click was made up from a finger, which arrives as a touch event too.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            int b = MouseButtonIndex(e.button.button);
            if (b < 0) return;
            // The position goes first, so the click counts at the place it happened even if no
            // motion event came before it.
            s.MouseMove(MouseToScreen(e.button.windowID, e.button.x, e.button.y));
            s.MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // With flipped ("natural") scrolling SDL reports the opposite sign, so it is turned
            // back and both settings give the same direction.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            s.MouseWheel(Vector2{e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, already a touch of its own
            s.SetTouchSupported(true);
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            s.TouchEvent(InputSource::Device, FingerKey(e.tfinger.touchId, e.tfinger.fingerId), phase,
                         FingerToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y), e.tfinger.pressure);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(e.cdevice.which);
            return;
        // Here the event carries the instance id, while the added event above carries a device
        // index; the two must not be mixed.
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(e.cdevice.which);
            return;
        case SDL_CONTROLLERAXISMOTION: {
            // Listed in SDL's own axis order, so the event's axis number is used directly as the
            // index. The range check below keeps that index inside the table.
            static const GamepadAxis axes[] = {GamepadAxis::LeftX,       GamepadAxis::LeftY,
                                               GamepadAxis::RightX,      GamepadAxis::RightY,
                                               GamepadAxis::TriggerLeft, GamepadAxis::TriggerRight};
            if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return;
            // Scales the 16-bit value to about -1 to 1: 16384 gives 0.5. The lowest value, -32768,
            // lands just beyond -1.
            s.ControllerAxis(e.caxis.which, axes[e.caxis.axis], static_cast<float>(e.caxis.value) / 32767.0f);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int b = ButtonFromSdl(e.cbutton.button);
            // Buttons without a number here come back as -1 and are dropped.
            if (b >= 0) s.ControllerButton(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        }
        case SDL_SENSORUPDATE:
            // Other sensors may send updates too, so only the one opened in Init is taken. The
            // tilt is turned by the orientation known at this moment.
            if (d.accel && e.sensor.which == d.accelId)
                s.SetAccelerometer(
                    DeviceToScreenTilt(Vector3{e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]}, d.orientation));
            return;
        case SDL_DISPLAYEVENT:
            if (e.display.event == SDL_DISPLAYEVENT_ORIENTATION)
                d.orientation = FromSdl(static_cast<SDL_DisplayOrientation>(e.display.data1));
            return;
        case SDL_WINDOWEVENT:
            // Once the window loses focus, releases go elsewhere, and whatever was held would stay
            // down without this.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) s.ReleaseAll();
            return;
        // An app sent to the background may likewise miss the releases.
        case SDL_APP_WILLENTERBACKGROUND:
            s.ReleaseAll();
            return;
        default:
            return;
    }
}

// Looks at the symbol of the active layout first and at the key's position only if that finds
// nothing. On a French keyboard the key at the A position therefore gives Q, as printed on it. The
// range checks rely on both enumerations listing these keys in the same unbroken order.
KeyCode SdlInput::KeyFromSdl(int sym, int scancode) {
    using K = KeyCode;
    if (sym >= 'a' && sym <= 'z') return static_cast<K>(static_cast<int>(K::A) + (sym - 'a'));
    // This is the digit row; keypad digits have symbols of their own.
    if (sym >= '0' && sym <= '9') return static_cast<K>(static_cast<int>(K::Alpha0) + (sym - '0'));
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<K>(static_cast<int>(K::F1) + (sym - SDLK_F1));
    // SDL lists keypad 0 after keypad 9, so 0 cannot join this range and has its own case below.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return static_cast<K>(static_cast<int>(K::Keypad1) + (sym - SDLK_KP_1));
    switch (sym) {
        case SDLK_BACKSPACE:
            return K::Backspace;
        case SDLK_TAB:
            return K::Tab;
        case SDLK_RETURN:
            return K::Return;
        case SDLK_ESCAPE:
            return K::Escape;
        case SDLK_AC_BACK:
            return K::Escape;  // Android's back button
        case SDLK_SPACE:
            return K::Space;
        case SDLK_DELETE:
            return K::Delete;
        case SDLK_INSERT:
            return K::Insert;
        case SDLK_HOME:
            return K::Home;
        case SDLK_END:
            return K::End;
        case SDLK_PAGEUP:
            return K::PageUp;
        case SDLK_PAGEDOWN:
            return K::PageDown;
        case SDLK_UP:
            return K::UpArrow;
        case SDLK_DOWN:
            return K::DownArrow;
        case SDLK_LEFT:
            return K::LeftArrow;
        case SDLK_RIGHT:
            return K::RightArrow;
        case SDLK_LSHIFT:
            return K::LeftShift;
        case SDLK_RSHIFT:
            return K::RightShift;
        case SDLK_LCTRL:
            return K::LeftControl;
        case SDLK_RCTRL:
            return K::RightControl;
        case SDLK_LALT:
            return K::LeftAlt;
        case SDLK_RALT:
            return K::RightAlt;
        case SDLK_CAPSLOCK:
            return K::CapsLock;
        case SDLK_MINUS:
            return K::Minus;
        case SDLK_EQUALS:
            return K::Equals;
        case SDLK_LEFTBRACKET:
            return K::LeftBracket;
        case SDLK_RIGHTBRACKET:
            return K::RightBracket;
        case SDLK_SEMICOLON:
            return K::Semicolon;
        case SDLK_QUOTE:
            return K::Quote;
        case SDLK_COMMA:
            return K::Comma;
        case SDLK_PERIOD:
            return K::Period;
        case SDLK_SLASH:
            return K::Slash;
        case SDLK_BACKSLASH:
            return K::Backslash;
        case SDLK_BACKQUOTE:
            return K::BackQuote;
        case SDLK_PAUSE:
            return K::Pause;
        case SDLK_KP_0:
            return K::Keypad0;
        case SDLK_KP_ENTER:
            return K::KeypadEnter;
        case SDLK_KP_PLUS:
            return K::KeypadPlus;
        case SDLK_KP_MINUS:
            return K::KeypadMinus;
        case SDLK_KP_MULTIPLY:
            return K::KeypadMultiply;
        case SDLK_KP_DIVIDE:
            return K::KeypadDivide;
        case SDLK_KP_PERIOD:
            return K::KeypadPeriod;
        // Leaves the switch instead of returning, so the position check below gets its turn. A
        // Cyrillic letter typed on the key at the A position has a symbol no case knows, yet still
        // gives A.
        default:
            break;
    }
    // Layouts whose letters are not Latin still have the keys where W, A, S and D sit.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<K>(static_cast<int>(K::A) + (scancode - SDL_SCANCODE_A));
    return K::None;
}

// Scales window units to pixels and flips y. In a window of 800 x 600 units with 1600 x 1200
// pixels, (100, 50) becomes (200, 1200 - 100 = 1100).
Vector2 SdlInput::WindowToScreen(float x, float y, int windowW, int windowH, int pixelW, int pixelH) {
    // A size of zero, as when a query failed, leaves the scale at 1 and avoids a division by zero.
    float sx = windowW > 0 && pixelW > 0 ? static_cast<float>(pixelW) / static_cast<float>(windowW) : 1.0f;
    float sy = windowH > 0 && pixelH > 0 ? static_cast<float>(pixelH) / static_cast<float>(windowH) : 1.0f;
    // Without a pixel height the flip uses the window height, which matches the scale of 1 used
    // for y in that case.
    float h = pixelH > 0 ? static_cast<float>(pixelH) : static_cast<float>(windowH);
    return Vector2{x * sx, h - y * sy};
}

// Gives gravity in units of g along the axes of the screen as the player sees it. A phone held
// upright reads +9.81 on y, which becomes (0, -1, 0), straight down.
Vector3 SdlInput::DeviceToScreenTilt(Vector3 r, Orientation o) {
    // SDL reports the reaction to gravity (+9.81 on z lying face up); the game wants gravity.
    Vector3 g = r * (-1.0f / SDL_STANDARD_GRAVITY);
    switch (o) {
        case Orientation::Portrait:
            return g;
        case Orientation::PortraitFlipped:
            return Vector3{-g.x, -g.y, g.z};
        // Turned a quarter anticlockwise: the device's right edge is now the top of the screen.
        case Orientation::Landscape:
            // Held this way the device reads +9.81 on x, so g is (-1, 0, 0) and the result is (0,
            // -1, 0), again down on the screen.
            return Vector3{-g.y, g.x, g.z};
        case Orientation::LandscapeFlipped:
            return Vector3{g.y, -g.x, g.z};
    }
    // Reached only by a value outside the enumeration, which is treated as portrait.
    return g;
}

// Uses a numbering that differs from SDL's: the left shoulder is 9 there and 4 here, and Back is 4
// there and 6 here. Each button is therefore spelled out, and one without a number, such as a
// paddle, gives -1.
int SdlInput::ButtonFromSdl(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return 0;
        case SDL_CONTROLLER_BUTTON_B:
            return 1;
        case SDL_CONTROLLER_BUTTON_X:
            return 2;
        case SDL_CONTROLLER_BUTTON_Y:
            return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return 5;
        case SDL_CONTROLLER_BUTTON_BACK:
            return 6;
        case SDL_CONTROLLER_BUTTON_START:
            return 7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return 8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return 9;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return 10;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return 11;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return 12;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return 13;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return 14;
        case SDL_CONTROLLER_BUTTON_MISC1:
            return 15;
        default:
            return -1;
    }
}

}  // namespace nr
