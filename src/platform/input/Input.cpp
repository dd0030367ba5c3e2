/*
 * Answers the game's questions about keys, buttons and axes from the shared InputState, and
 * defines the static members that hold touches, tilt, mouse and typed text. Key names are turned
 * into codes by Lookup, while button and axis names are looked up in the state itself. A name that
 * is not found is reported through ReportUnknown, which remembers what it has already logged. The
 * static reset empties that memory, so the same name can be reported again afterwards.
 */
#include "platform/input/Input.h"

#include <set>

#include "platform/input/InputState.h"
#include "platform/input/KeyNames.h"
#include "platform/object/Debug.h"
#include "platform/object/StaticReset.h"

namespace nr {

int Input::touchCount = 0;
std::vector<Touch> Input::touches;
Vector3 Input::acceleration{0, 0, -1};
bool Input::accelerationSimulated = true;
Vector3 Input::mousePosition;
Vector2 Input::mousePositionDelta;
Vector2 Input::mouseScrollDelta;
bool Input::anyKey = false;
bool Input::anyKeyDown = false;
std::string Input::inputString;
bool Input::touchSupported = false;
bool Input::mousePresent = true;
bool Input::multiTouchEnabled = true;

namespace {

// A function-local static is built on first use, so the set is ready even if a name is reported
// while other static objects are still being initialised.
std::set<std::string>& ReportedNames() {
    static std::set<std::string> names;
    return names;
}

void ReportUnknown(const char* what, const std::string& name) {
    // The second member is true only when the entry is new. The prefix keeps kinds apart: an
    // unknown key and an unknown button both called "Fire" each get their own error.
    if (ReportedNames().insert(std::string(what) + ":" + name).second)
        Debug::LogError(fmt::format("Input: unknown {} \"{}\"", what, name));
}

KeyCode Lookup(const std::string& name) {
    KeyCode k = KeyNames::FromName(name);
    // None is still returned after the report, so the caller queries the state with it like any
    // other code.
    if (k == KeyCode::None) ReportUnknown("key", name);
    return k;
}

}  // namespace

NR_STATIC_RESET(Input, {
    Input::multiTouchEnabled = true;
    ReportedNames().clear();
});

bool Input::GetKey(KeyCode key) { return InputState::Get().Held(key); }
bool Input::GetKeyDown(KeyCode key) { return InputState::Get().Down(key); }
bool Input::GetKeyUp(KeyCode key) { return InputState::Get().Up(key); }
bool Input::GetKey(const std::string& name) { return GetKey(Lookup(name)); }
bool Input::GetKeyDown(const std::string& name) { return GetKeyDown(Lookup(name)); }
bool Input::GetKeyUp(const std::string& name) { return GetKeyUp(Lookup(name)); }

bool Input::GetButton(const std::string& name) {
    const InputButton* b = InputState::Get().FindButton(name);
    if (!b) ReportUnknown("button", name);
    // The null test comes first, so an unknown button reads as not held instead of being
    // dereferenced.
    return b && b->held;
}

bool Input::GetButtonDown(const std::string& name) {
    const InputButton* b = InputState::Get().FindButton(name);
    if (!b) ReportUnknown("button", name);
    return b && b->down;
}

bool Input::GetButtonUp(const std::string& name) {
    const InputButton* b = InputState::Get().FindButton(name);
    if (!b) ReportUnknown("button", name);
    return b && b->up;
}

float Input::GetAxis(const std::string& name) {
    const InputAxis* a = InputState::Get().FindAxis(name);
    if (!a) ReportUnknown("axis", name);
    // An unknown axis reads as 0, the same as an axis at rest.
    return a ? a->value : 0.0f;
}

float Input::GetAxisRaw(const std::string& name) {
    const InputAxis* a = InputState::Get().FindAxis(name);
    if (!a) ReportUnknown("axis", name);
    return a ? a->rawValue : 0.0f;
}

bool Input::GetMouseButton(int button) {
    // The range is tested before MouseButtonKey is called, so a number outside it reads as not
    // pressed and logs nothing.
    return button >= 0 && button < kMouseButtonCount && GetKey(MouseButtonKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtonCount && GetKeyDown(MouseButtonKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtonCount && GetKeyUp(MouseButtonKey(button));
}

Touch Input::GetTouch(int index) {
    // The bound is the size of the list itself, not touchCount. A bad index logs on each call and
    // returns a default Touch.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Debug::LogError(fmt::format("Input.GetTouch({}): only {} touches this frame", index, touches.size()));
        return Touch{};
    }
    return touches[index];
}

std::vector<std::string> Input::GetJoystickNames() { return InputState::Get().ControllerNames(); }

void Input::ResetInputAxes() { InputState::Get().ResetAxes(); }

}  // namespace nr
