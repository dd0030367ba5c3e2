#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputScriptEvent.h"

namespace nr {

// The --input-script timeline: {"events": [{"t": seconds, <kind>: ..., ...}, ...]} with kinds
//   {"key": "Up", "down": true}                      a key by SDL name (see KeyNames)
//   {"axis": "Horizontal", "value": 0.5}             a virtual axis held at a value (-1..1)
//   {"tilt": [x, y, z]}                              device tilt, as Input::acceleration
//   {"touch": 0, "phase": "began", "pos": [x, y]}    a finger; pos in 1920×1080 reference
//                                                    pixels, origin bottom-left, y up (needed
//                                                    for began and moved)
//   {"click" | "press" | "release": "Canvas/Panel/Button"}
//   {"call": "Object:Component.method", "arg": 2}    arg: number, boolean or text (optional)
//   {"text": "Rider"}                                typed text
// Any entry may carry a "comment". Events run in time order (file order for equal times).
// New kinds and fields may be added; the meaning of existing ones never changes.
class InputScript {
public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    // Parses script text; on failure returns nothing and sets *error to one message naming the
    // source, the event index and the field.
    static std::optional<InputScript> Parse(const std::string& text, const std::string& source, std::string* error);
    static std::optional<InputScript> Load(const std::string& path, std::string* error);

    // In the order they run.
    const std::vector<InputScriptEvent>& events() const { return events_; }
    // Time of the last event, seconds.
    double duration() const { return events_.empty() ? 0.0 : events_.back().t; }

private:
    std::vector<InputScriptEvent> events_;
};

}  // namespace nr
