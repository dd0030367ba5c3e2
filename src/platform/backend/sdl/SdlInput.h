#pragma once
#include <string>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

union SDL_Event;

namespace nr {

// Translates SDL's input events (keys, text, mouse, finger touches, game controllers, the
// accelerometer) into the game's InputState. The window owner calls Init once after SDL's video
// is up and forwards every SDL_Event it polls to Feed.
class SdlInput {
public:
    // The display's rotation from the device's natural (portrait) orientation.
    enum class Orientation { Portrait, PortraitFlipped, Landscape, LandscapeFlipped };

    // Starts SDL's game-controller and sensor subsystems, adds controller mappings from
    // assets/input/gamecontrollerdb.txt when that file exists (SDL's own database and
    // $SDL_GAMECONTROLLERCONFIG always apply) and opens the accelerometer if there is one.
    // False (with *error) only when the subsystems cannot start; keyboard, mouse and touch work
    // regardless.
    static bool Init(std::string* error);
    // Closes controllers and the sensor.
    static void Shutdown();
    // Translates one event.
    static void Feed(const SDL_Event& e);

    // Our key for an SDL keycode, falling back to the scancode for keys SDL names by position.
    static KeyCode KeyFromSdl(int sdlKeycode, int sdlScancode);
    // A point in window coordinates (top-left origin, y down, window units) to the game's
    // screen pixels (bottom-left origin, y up, drawable pixels).
    static Vector2 WindowToScreen(float x, float y, int windowW, int windowH, int pixelW, int pixelH);
    // An accelerometer reading (m/s², device axes, reaction to gravity as SDL reports it) to
    // Input::acceleration (gravity in g, in the frame of the screen as currently shown).
    static Vector3 DeviceToScreenTilt(Vector3 reading, Orientation orientation);
    // SDL's controller button number to our joystick button number (see KeyCode.h); -1 if none.
    static int ButtonFromSdl(int sdlButton);
};

}  // namespace nr
