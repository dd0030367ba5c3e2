/*
 * Steps through a script's event list with a clock of its own and hands each due event to the
 * input state or to a callback. Update moves the clock and walks next_ forward; Apply picks the
 * destination by event kind. Since next_ only moves forward, the list has to be in time order and
 * an event runs once. Call Update before InputState::BeginFrame for the same frame, because keys,
 * touches and text only join a queue that BeginFrame drains.
 */
#include "platform/input/InputScriptPlayer.h"

#include "platform/input/InputState.h"
#include "platform/object/Debug.h"

namespace nr {

namespace {
const char* KindName(InputScriptEvent::Kind k) {
    switch (k) {
        case InputScriptEvent::Kind::Click:
            return "click";
        case InputScriptEvent::Kind::Press:
            return "press";
        case InputScriptEvent::Kind::Release:
            return "release";
        case InputScriptEvent::Kind::Call:
            return "call";
        default:
            return "input";
    }
}
}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

void InputScriptPlayer::Update(float realDt, InputState& state, Vector2 screenSize) {
    // The first call leaves the clock at 0 whatever realDt is, so events at t = 0 run on the first
    // frame. A negative or NaN realDt adds nothing.
    if (started_ && realDt > 0) clock_ += realDt;
    started_ = true;
    const auto& events = script_.events();
    // A microsecond of slack so an event at t = 1.0 lands on the frame whose clock sums to 1.0.
    while (next_ < events.size() && events[next_].t <= clock_ + 1e-6) Apply(events[next_++], state, screenSize);
}

void InputScriptPlayer::Apply(const InputScriptEvent& e, InputState& state, Vector2 screenSize) {
    using Kind = InputScriptEvent::Kind;
    // Each kind owns one bit of warnedKinds_, so a missing onClick does not silence the warning
    // for onCall.
    auto handle = [&](auto& fn, auto&& arg) {
        if (fn) {
            fn(arg);
            return;
        }
        unsigned bit = 1u << static_cast<unsigned>(e.kind);
        if (warnedKinds_ & bit) return;
        warnedKinds_ |= bit;
        Debug::LogWarning(
            fmt::format("input script: events[{}] ({} at t={}) has no handler in this run; "
                        "{} events are skipped",
                        e.index, KindName(e.kind), e.t, KindName(e.kind)));
    };
    switch (e.kind) {
        case Kind::Key:
            state.KeyEvent(e.key, e.down);
            break;
        case Kind::Axis:
            state.SetAxisOverride(e.name, e.value);
            break;
        case Kind::Tilt:
            state.SetTiltOverride(e.tilt);
            break;
        case Kind::Touch: {
            // An event without a position, such as a plain "ended", reuses the finger's last one.
            Vector2 pos = touchPos_[e.touchId];
            if (e.hasPos) {
                // In a 1280×720 window, (960, 540) becomes (640, 360).
                pos = Vector2{e.pos.x * screenSize.x / InputScript::kReferenceWidth,
                              e.pos.y * screenSize.y / InputScript::kReferenceHeight};
                touchPos_[e.touchId] = pos;
            }
            state.TouchEvent(InputSource::Script, e.touchId, e.phase, pos);
            break;
        }
        case Kind::Text:
            state.TextInput(e.text);
            break;
        case Kind::Click:
            handle(onClick, e.name);
            break;
        case Kind::Press:
            handle(onPress, e.name);
            break;
        case Kind::Release:
            handle(onRelease, e.name);
            break;
        case Kind::Call:
            handle(onCall, e.call);
            break;
    }
}

}  // namespace nr
