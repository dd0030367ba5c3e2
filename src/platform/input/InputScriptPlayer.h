#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/input/InputScript.h"
#include "platform/math/Vector2.h"

namespace nr {

class InputState;

// Plays an input script against the input state: each frame, before the input edges are
// computed, every event due by the script clock (real seconds since the first frame, so a
// paused game still gets its "Resume" click) is applied. Keys, axes, tilt, touches and text go
// into the input state; clicks, presses, releases and calls go to the handlers below, which the
// UI and the app set. An event whose handler is missing is logged once per kind and skipped.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(InputScript script);

    // Applies the events due now, then advances the clock by realDt. screenSize is the window
    // in pixels; touch positions are scaled to it from the 1920×1080 reference canvas.
    void Update(float realDt, InputState& state, Vector2 screenSize);

    // A UI control by object path: click (press and release), press, release.
    std::function<void(const std::string& path)> onClick;
    std::function<void(const std::string& path)> onPress;
    std::function<void(const std::string& path)> onRelease;
    // "Object:Component.method" with its argument.
    std::function<void(const ScriptCall& call)> onCall;

    const InputScript& script() const { return script_; }
    // Script clock: seconds since the first frame.
    double time() const { return clock_; }
    // Every event has been applied.
    bool finished() const { return next_ >= script_.events().size(); }
    size_t appliedCount() const { return next_; }

private:
    void Apply(const InputScriptEvent& e, InputState& state, Vector2 screenSize);

    InputScript script_;
    size_t next_ = 0;
    double clock_ = 0;
    bool started_ = false;
    std::map<int, Vector2> touchPos_;  // last scaled position per scripted finger
    unsigned warnedKinds_ = 0;
};

}  // namespace nr
