/*
 * Collects input reports between frames and turns them into one consistent snapshot per frame.
 * Key, mouse, touch and text reports go into queue_; controller axes, sensor readings and
 * overrides are stored directly and read when the frame is built. BeginFrame drains the queue
 * through Apply and ApplyTouch, carries over events that would hide an earlier edge, then derives
 * touches, buttons, axes and tilt in that order. Publish finally copies the result to the static
 * fields of Input, so game code sees changes only after BeginFrame, Reset or ResetAxes.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/object/StaticReset.h"

namespace nr {

namespace {

constexpr float kStickDead = 0.19f;
constexpr float kTriggerDead = 0.05f;

// Keeps the sign of the stronger value: 0.5 and -0.8 give -0.8. On a tie the first argument wins.
float MaxMagnitude(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

InputState::InputState() { SetDefaults(); }

InputState& InputState::Get() {
    static InputState state;
    return state;
}

NR_STATIC_RESET(InputState, { InputState::Get().Reset(); });

// These names must match the ones SetDefaults gives its axes, so change both together.
const std::vector<std::string>& InputState::DefaultAxisNames() {
    static const std::vector<std::string> names = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"};
    return names;
}

// Replaces both lists outright, which drops rebindings and invalidates pointers obtained from
// FindAxis or FindButton.
void InputState::SetDefaults() {
    using K = KeyCode;
    axes.clear();
    InputAxis h;
    h.name = "Horizontal";
    h.positive = {K::RightArrow, K::D, JoystickButtonKey(14)};
    h.negative = {K::LeftArrow, K::A, JoystickButtonKey(13)};
    h.analog = {{GamepadAxis::LeftX, 1.0f, kStickDead}};
    axes.push_back(h);
    InputAxis v;
    v.name = "Vertical";
    v.positive = {K::UpArrow, K::W, JoystickButtonKey(11)};
    v.negative = {K::DownArrow, K::S, JoystickButtonKey(12)};
    // Sticks report down as positive, so the scale of -1 makes pushing up give +1. The left
    // trigger is negated to pull against the right one.
    v.analog = {{GamepadAxis::LeftY, -1.0f, kStickDead},
                {GamepadAxis::TriggerRight, 1.0f, kTriggerDead},
                {GamepadAxis::TriggerLeft, -1.0f, kTriggerDead}};
    axes.push_back(v);
    InputAxis mx;
    mx.name = "Mouse X";
    mx.kind = InputAxis::Kind::MouseX;
    mx.sensitivity = 0.1f;
    axes.push_back(mx);
    // Copying mx carries over its 0.1 sensitivity; only the name and kind differ.
    InputAxis my = mx;
    my.name = "Mouse Y";
    my.kind = InputAxis::Kind::MouseY;
    axes.push_back(my);
    InputAxis wheel = mx;
    wheel.name = "Mouse ScrollWheel";
    wheel.kind = InputAxis::Kind::MouseWheel;
    axes.push_back(wheel);

    buttons = {
        {"Jump", {K::Space, JoystickButtonKey(0)}},
        {"Submit", {K::Return, K::KeypadEnter, JoystickButtonKey(0)}},
        {"Cancel", {K::Escape, JoystickButtonKey(1)}},
        {"Fire1", {K::LeftControl, K::Mouse0, JoystickButtonKey(2)}},
    };
    mouseActsAsTouch = true;
    simulatedTiltSpeed = 3.0f;
}

// Pending events are dropped as well, so nothing reported earlier can show up in the next frame.
// Publish comes last so that Input shows the cleared state at once, without waiting for
// BeginFrame.
void InputState::Reset() {
    queue_.clear();
    held_.fill(false);
    down_.fill(false);
    up_.fill(false);
    edged_.fill(false);
    padHolders_.fill(0);
    mouse_ = mouseFrame_ = mouseDelta_ = wheel_ = mouseReported_ = Vector2{};
    mouseSeen_ = false;
    mouseButton0Reported_ = false;
    active_.clear();
    touches_.clear();
    controllers_.clear();
    axisOverrides_.clear();
    tiltOverride_.reset();
    sensor_ = Vector3{0, 0, -1};
    sensorPresent_ = false;
    simulatedLean_ = 0;
    text_.clear();
    touchSupported_ = false;
    mousePresent_ = true;
    clock_ = 0;
    SetDefaults();
    Publish();
}

// ---- events ----

void InputState::KeyEvent(KeyCode key, bool down) {
    Event e(Event::Type::Key);
    e.key = key;
    e.down = down;
    queue_.push_back(e);
}

void InputState::MouseMove(Vector2 position) {
    // Kept outside the queue so that a button press reported before the next frame starts its
    // touch at the newest cursor position.
    mouseReported_ = position;
    Event e(Event::Type::MouseMove);
    e.pos = position;
    queue_.push_back(e);
    if (mouseButton0Reported_ && mouseActsAsTouch) TouchEvent(InputSource::Mouse, 0, TouchPhase::Moved, position);
}

void InputState::MouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtonCount) return;
    KeyEvent(MouseButtonKey(button), down);
    if (button != 0) return;
    // A repeated report of the same state must not start or end the mouse finger twice. The key
    // event above needs no such check, because Apply ignores repeats.
    if (down == mouseButton0Reported_) return;
    mouseButton0Reported_ = down;
    if (mouseActsAsTouch)
        TouchEvent(InputSource::Mouse, 0, down ? TouchPhase::Began : TouchPhase::Ended, mouseReported_);
}

void InputState::MouseWheel(Vector2 notches) {
    Event e(Event::Type::Wheel);
    e.pos = notches;
    queue_.push_back(e);
}

void InputState::TouchEvent(InputSource source, int64_t id, TouchPhase phase, Vector2 position, float pressure) {
    // Stationary is never an input here; BeginFrame derives it for fingers that did not move.
    if (phase == TouchPhase::Stationary) return;
    Event e(Event::Type::Touch);
    e.source = source;
    e.id = id;
    e.phase = phase;
    e.pos = position;
    e.pressure = pressure;
    queue_.push_back(e);
}

void InputState::TextInput(const std::string& utf8) {
    Event e(Event::Type::Text);
    e.text = utf8;
    queue_.push_back(e);
}

// Controller buttons are forgotten at once, and their holder counts lowered, so the next press
// counts as new. The matching key releases come from the queued event, which BeginFrame expands at
// its place in the queue; input reported afterwards still counts. Stick values and overrides stay
// as they are.
void InputState::ReleaseAll() {
    for (auto& [id, c] : controllers_) {
        for (int b : c.buttons)
            if (b >= 0 && b < kJoystickButtonCount && padHolders_[b] > 0) --padHolders_[b];
        c.buttons.clear();
    }
    mouseButton0Reported_ = false;
    queue_.push_back(Event(Event::Type::ReleaseAll));
}

void InputState::ControllerAdded(int id, const std::string& name) {
    Controller& c = controllers_[id];
    c.name = name;
}

void InputState::ControllerRemoved(int id) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    // Iterates over a copy because ControllerButton erases from the original set. The releases
    // must also come before the erase below, since ControllerButton would otherwise create the
    // controller again.
    std::set<int> held = it->second.buttons;
    for (int b : held) ControllerButton(id, b, false);
    controllers_.erase(id);
}

void InputState::ControllerAxis(int id, GamepadAxis axis, float value) {
    auto it = controllers_.find(id);
    // An axis report may arrive before ControllerAdded; the entry then has an empty name until
    // that call fills it in.
    if (it == controllers_.end()) it = controllers_.emplace(id, Controller{}).first;
    int a = static_cast<int>(axis);
    if (a < 0 || a >= kGamepadAxisCount || !std::isfinite(value)) return;
    it->second.axes[a] = Mathf::Clamp(value, -1.0f, 1.0f);
}

// Controllers share one key per button number, and padHolders_ counts how many hold it. The key
// goes down with the first holder and up with the last: if two pads hold button 0 and one lets go,
// the count drops from 2 to 1 and no event is sent.
void InputState::ControllerButton(int id, int button, bool down) {
    if (button < 0 || button >= kJoystickButtonCount) return;
    Controller& c = controllers_[id];
    bool was = c.buttons.count(button) > 0;
    if (was == down) return;
    if (down) {
        c.buttons.insert(button);
        if (padHolders_[button]++ == 0) KeyEvent(JoystickButtonKey(button), true);
    } else {
        c.buttons.erase(button);
        if (--padHolders_[button] == 0) KeyEvent(JoystickButtonKey(button), false);
    }
}

void InputState::SetAccelerometer(Vector3 g) {
    // A reading with a NaN or infinite component is dropped whole, so the previous one stays in
    // force.
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) return;
    sensor_ = g;
    sensorPresent_ = true;
}

void InputState::SetAccelerometerPresent(bool present) {
    sensorPresent_ = present;
    if (!present) sensor_ = Vector3{0, 0, -1};
}

// Stays in force until Reset; ResetAxes clears axis overrides but not this one.
void InputState::SetTiltOverride(Vector3 g) { tiltOverride_ = g; }

void InputState::SetAxisOverride(const std::string& axis, float value) { axisOverrides_[axis] = value; }

// ---- the frame ----

bool InputState::Apply(const Event& e) {
    // Only keys and touches can return false, which asks BeginFrame to keep the event for the next
    // frame.
    switch (e.type) {
        case Event::Type::Key: {
            int i = Index(e.key);
            if (i < 0) return true;
            if (e.down == held_[i]) return true;  // repeat, or a release of a key not held
            // A key may change once per frame. If Space goes down and up between two frames, the
            // first frame shows the press and the release waits for the second.
            if (edged_[i]) return false;
            held_[i] = e.down;
            (e.down ? down_ : up_)[i] = true;
            edged_[i] = true;
            return true;
        }
        case Event::Type::MouseMove:
            // The first known position becomes its own baseline, so the pointer's first appearance
            // does not produce a large mouse delta.
            if (!mouseSeen_) mouseFrame_ = e.pos;
            mouseSeen_ = true;
            mouse_ = e.pos;
            return true;
        case Event::Type::Wheel:
            wheel_ += e.pos;
            return true;
        case Event::Type::Touch:
            return ApplyTouch(e);
        case Event::Type::Text:
            text_ += e.text;
            return true;
        case Event::Type::ReleaseAll:
            return true;  // expanded by BeginFrame
    }
    return true;
}

bool InputState::ApplyTouch(const Event& e) {
    auto it = std::find_if(active_.begin(), active_.end(),
                           [&](const ActiveTouch& t) { return t.source == e.source && t.id == e.id; });
    if (e.phase == TouchPhase::Began) {
        // A second Began for a live finger is dropped as a duplicate. If the old touch ended this
        // frame, the new one waits until BeginFrame has removed the old entry.
        if (it != active_.end()) return !it->ended ? true : false;
        int preferred = -1;
        if (e.source == InputSource::Mouse) preferred = 0;
        // Script ids 0 to 999 keep their number as finger id when it is free; other touches, the
        // mouse aside, take the lowest free number.
        if (e.source == InputSource::Script && e.id >= 0 && e.id < 1000) preferred = static_cast<int>(e.id);
        ActiveTouch t{e.source, e.id, FreeFingerId(preferred), e.pos, e.pos, e.pos};
        t.pressure = e.pressure;
        t.began = true;
        t.lastChange = clock_;
        active_.push_back(t);
        return true;
    }
    if (it == active_.end() || (it->ended && e.phase == TouchPhase::Moved)) return true;
    if (it->ended) return true;
    // Began has to be visible for a whole frame, so a move or end arriving in the same frame
    // waits. A quick tap therefore shows Began in one frame and Ended in the next.
    if (it->began) return false;
    it->pos = e.pos;
    it->pressure = e.pressure;
    if (e.phase == TouchPhase::Moved) {
        it->moved = true;
    } else {
        it->ended = true;
        it->canceled = e.phase == TouchPhase::Canceled;
    }
    return true;
}

// A touch that ended this frame still occupies its id, so a new finger cannot take the number
// before the end has been published.
int InputState::FreeFingerId(int preferred) const {
    auto used = [&](int id) {
        return std::any_of(active_.begin(), active_.end(), [&](const ActiveTouch& t) { return t.fingerId == id; });
    };
    if (preferred >= 0 && !used(preferred)) return preferred;
    int id = 0;
    while (used(id)) ++id;
    return id;
}

void InputState::BeginFrame(float dt) {
    // The negated comparison also catches NaN, which would otherwise stick in clock_ for good.
    if (!(dt >= 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    clock_ += dt;
    down_.fill(false);
    up_.fill(false);
    edged_.fill(false);
    wheel_ = Vector2{};
    text_.clear();
    // These touches were published as Ended or Canceled last frame. They must go before new events
    // are applied, or a waiting Began with the same id would be held back again.
    active_.erase(std::remove_if(active_.begin(), active_.end(), [](const ActiveTouch& t) { return t.ended; }),
                  active_.end());
    for (ActiveTouch& t : active_) t.began = t.moved = false;

    std::vector<Event> events;
    events.swap(queue_);
    std::vector<Event> carry;
    // Once one event of a key or finger waits, its later events must wait too, or they would
    // overtake it. Space down, up, down in one frame plays out as down, up and down over three
    // frames, while other keys are unaffected.
    std::set<int> waitingKeys;
    std::set<std::pair<int, int64_t>> waitingTouches;
    auto applyOrCarry = [&](const Event& e) {
        if (e.type == Event::Type::Key) {
            int i = Index(e.key);
            if (waitingKeys.count(i) || !Apply(e)) {
                waitingKeys.insert(i);
                carry.push_back(e);
            }
        } else if (e.type == Event::Type::Touch) {
            auto key = std::make_pair(static_cast<int>(e.source), e.id);
            if (waitingTouches.count(key) || !Apply(e)) {
                waitingTouches.insert(key);
                carry.push_back(e);
            }
        } else {
            Apply(e);
        }
    };
    for (const Event& e : events) {
        if (e.type != Event::Type::ReleaseAll) {
            applyOrCarry(e);
            continue;
        }
        for (int i = 1; i < kKeyCodeCount; ++i) {
            // Keys with waiting events are included even when not held, because a carried press
            // would otherwise take effect after the release and stay down.
            if (!held_[i] && !waitingKeys.count(i)) continue;
            Event up(Event::Type::Key);
            up.key = static_cast<KeyCode>(i);
            up.down = false;
            applyOrCarry(up);
        }
        std::vector<std::pair<InputSource, int64_t>> live;
        for (const ActiveTouch& t : active_)
            if (!t.ended) live.emplace_back(t.source, t.id);
        for (const auto& entry : live) {
            // Plain names, not a structured binding: older compilers cannot capture those.
            const InputSource src = entry.first;
            const int64_t id = entry.second;
            Event c(Event::Type::Touch);
            c.source = src;
            c.id = id;
            c.phase = TouchPhase::Canceled;
            auto t = std::find_if(active_.begin(), active_.end(),
                                  [&](const ActiveTouch& a) { return a.source == src && a.id == id; });
            // Cancels at the last known position so the finger does not jump. The search always
            // succeeds, since the list was just built from active_ and nothing is removed in this
            // loop.
            c.pos = t->pos;
            applyOrCarry(c);
        }
    }
    // Carried events go in front so that they are applied before newer reports.
    carry.insert(carry.end(), queue_.begin(), queue_.end());
    queue_.swap(carry);

    mouseDelta_ = mouse_ - mouseFrame_;
    mouseFrame_ = mouse_;

    touches_.clear();
    for (ActiveTouch& t : active_) {
        Touch out;
        out.fingerId = t.fingerId;
        out.position = t.pos;
        out.rawPosition = t.startPos;
        out.pressure = t.pressure;
        out.fromMouse = t.source == InputSource::Mouse;
        if (t.began) {
            out.phase = TouchPhase::Began;
            t.deltaTime = 0;
        } else {
            out.deltaPosition = t.pos - t.framePos;
            // Ending takes precedence over moving, though deltaPosition still covers the last
            // stretch. A finger that moved and came back to the same spot within the frame counts
            // as Stationary.
            if (t.ended) out.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            else if (t.moved && !(t.pos == t.framePos)) out.phase = TouchPhase::Moved;
            else out.phase = TouchPhase::Stationary;
            if (out.phase != TouchPhase::Stationary) {
                // Measures the time since the last phase other than Stationary: a touch that
                // begins at 1.00 and first moves at 1.05 reports 0.05. Stationary frames repeat
                // the previous value.
                t.deltaTime = static_cast<float>(clock_ - t.lastChange);
                t.lastChange = clock_;
            }
        }
        out.deltaTime = t.deltaTime;
        t.framePos = t.pos;
        touches_.push_back(out);
    }

    // Edges come from comparing with the previous frame's held value, not from key edges. If one
    // bound key is released in the same frame as another is pressed, the button stays held and
    // reports neither up nor down.
    for (InputButton& b : buttons) {
        bool now = std::any_of(b.keys.begin(), b.keys.end(), [&](KeyCode k) { return Held(k); });
        b.down = now && !b.held;
        b.up = !now && b.held;
        b.held = now;
    }
    UpdateAxes(dt);
    UpdateTilt(dt);
    Publish();
}

void InputState::UpdateAxes(float dt) {
    for (InputAxis& a : axes) {
        float over = 0.0f;
        if (auto it = axisOverrides_.find(a.name); it != axisOverrides_.end()) over = it->second;
        switch (a.kind) {
            case InputAxis::Kind::MouseX:
                // Mouse axes are not smoothed, so value and rawValue agree: 12 pixels at
                // sensitivity 0.1 give 1.2. A scripted override replaces that only when its
                // magnitude is larger.
                a.value = a.rawValue = MaxMagnitude(mouseDelta_.x * a.sensitivity, over);
                continue;
            case InputAxis::Kind::MouseY:
                a.value = a.rawValue = MaxMagnitude(mouseDelta_.y * a.sensitivity, over);
                continue;
            case InputAxis::Kind::MouseWheel:
                a.value = a.rawValue = MaxMagnitude(wheel_.y * a.sensitivity, over);
                continue;
            case InputAxis::Kind::KeysAndControllers:
                break;
        }
        auto any = [&](const std::vector<KeyCode>& keys) {
            return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return Held(k); });
        };
        // Opposite directions held together cancel to 0.
        float target = (any(a.positive) ? 1.0f : 0.0f) - (any(a.negative) ? 1.0f : 0.0f);
        a.keyValue = InputAxis::Smooth(a.keyValue, target, a.sensitivity, a.gravity, a.snap, dt);
        // The dead zone hides small values only in the output. The stored keyValue keeps its
        // progress, so it can still climb out of the zone over several frames.
        float keys = std::fabs(a.keyValue) < a.dead ? 0.0f : a.keyValue;
        // The override starts the contest as if it were one more stick; the strongest deflection
        // wins and sources are not added up.
        float analog = over;
        for (const auto& [id, c] : controllers_)
            for (const InputAxis::Analog& src : a.analog)
                analog =
                    MaxMagnitude(analog, InputAxis::DeadZone(c.axes[static_cast<int>(src.axis)] * src.scale, src.dead));
        // The two differ only in the keyboard part: with keyValue at 0.3, target 1 and analog 0.5,
        // value is 0.5 and rawValue is 1.
        a.value = MaxMagnitude(keys, analog);
        a.rawValue = MaxMagnitude(target, analog);
    }
}

void InputState::UpdateTilt(float dt) {
    bool right = Held(KeyCode::RightArrow) || Held(KeyCode::D);
    bool left = Held(KeyCode::LeftArrow) || Held(KeyCode::A);
    float stick = 0.0f;
    for (const auto& [id, c] : controllers_)
        stick = MaxMagnitude(stick, InputAxis::DeadZone(c.axes[static_cast<int>(GamepadAxis::LeftX)], kStickDead));
    // Keys and stick add up here, unlike on the axes, hence the clamp: right key plus 0.5 of stick
    // gives 1.5, limited to 1.
    float target = Mathf::Clamp((right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f) + stick, -1.0f, 1.0f);
    // At the default speed of 3, a 0.02 s frame moves the lean by at most 0.06, so flat to full
    // takes a third of a second. This runs even while a sensor or override supplies the published
    // tilt.
    simulatedLean_ = Mathf::MoveTowards(simulatedLean_, target, simulatedTiltSpeed * dt);
}

// Held keys are untouched, so a key still down ramps its axis up from 0 again at the next
// BeginFrame.
void InputState::ResetAxes() {
    for (InputAxis& a : axes) a.keyValue = a.value = a.rawValue = 0.0f;
    axisOverrides_.clear();
    simulatedLean_ = 0.0f;
    Publish();
}

// Returns the first match, or null for an unknown name. The pointer refers into axes and is valid
// only until that vector is changed.
const InputAxis* InputState::FindAxis(const std::string& name) const {
    for (const InputAxis& a : axes)
        if (a.name == name) return &a;
    return nullptr;
}

InputAxis* InputState::FindAxis(const std::string& name) {
    for (InputAxis& a : axes)
        if (a.name == name) return &a;
    return nullptr;
}

const InputButton* InputState::FindButton(const std::string& name) const {
    for (const InputButton& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

// Ordered by controller id, because controllers_ is a sorted map.
std::vector<std::string> InputState::ControllerNames() const {
    std::vector<std::string> out;
    for (const auto& [id, c] : controllers_) out.push_back(c.name);
    return out;
}

void InputState::Publish() {
    // With multi-touch off only the oldest remaining touch is published; touches_ still holds them
    // all.
    if (Input::multiTouchEnabled || touches_.size() <= 1) {
        Input::touches = touches_;
    } else {
        Input::touches.assign(touches_.begin(), touches_.begin() + 1);
    }
    Input::touchCount = static_cast<int>(Input::touches.size());
    Input::mousePosition = Vector3{mouse_.x, mouse_.y, 0.0f};
    Input::mousePositionDelta = mouseDelta_;
    Input::mouseScrollDelta = wheel_;
    Input::inputString = text_;
    // Starts at 1 to skip KeyCode::None. Mouse and controller buttons count as well, since they
    // arrive through KeyEvent.
    Input::anyKey = std::any_of(held_.begin() + 1, held_.end(), [](bool b) { return b; });
    Input::anyKeyDown = std::any_of(down_.begin() + 1, down_.end(), [](bool b) { return b; });
    Input::touchSupported = touchSupported_;
    Input::mousePresent = mousePresent_;
    // A scripted tilt beats the sensor, and the sensor beats the simulated lean.
    if (tiltOverride_) {
        Input::acceleration = *tiltOverride_;
        Input::accelerationSimulated = false;
    } else if (sensorPresent_) {
        Input::acceleration = sensor_;
        Input::accelerationSimulated = false;
    } else {
        // A lean of 0 gives (0, 0, -1), 0.5 gives about (0.71, 0, -0.71) and 1 gives (1, 0, 0), so
        // the vector keeps a length of 1 g.
        float rad = simulatedLean_ * 90.0f * Mathf::Deg2Rad;
        Input::acceleration = Vector3{std::sin(rad), 0.0f, -std::cos(rad)};
        Input::accelerationSimulated = true;
    }
}

}  // namespace nr
