/*
 * Turns the JSON text of an input script into checked events in time order, or into an error
 * message. Load reads the file and hands its text to Parse, which checks the outer object,
 * converts each entry with ParseEvent, sorts the events by time and then checks the order of
 * touches. The helpers throw Bad with the place in the document at the front of the message, and
 * Parse turns that into nullopt and the error text. The first error ends the parse, so a partial
 * script is not returned.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/input/InputState.h"
#include "platform/input/KeyNames.h"
#include "platform/object/JsonText.h"
#include "platform/object/LoadError.h"

namespace nr {

namespace {

using nlohmann::json;
using Kind = InputScriptEvent::Kind;

// Thrown for a script whose content is wrong. Parse catches this type by name, so an unrelated
// exception such as a failed allocation is not taken for a script error.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Ties the field that names an event kind to the further fields it may have. ParseEvent uses it
// both to find the kind and to refuse stray fields, so a new field must be listed here before it
// can be read there. A new kind also needs a case in ParseEvent's switch and a mention in its "no
// event kind" message.
struct KindInfo {
    const char* field;
    Kind kind;
    std::vector<std::string> extra;  // further fields this kind takes
};

const std::vector<KindInfo>& Kinds() {
    static const std::vector<KindInfo> kinds = {
        {"key", Kind::Key, {"down"}},   {"axis", Kind::Axis, {"value"}},
        {"tilt", Kind::Tilt, {}},       {"touch", Kind::Touch, {"phase", "pos"}},
        {"click", Kind::Click, {}},     {"press", Kind::Press, {}},
        {"release", Kind::Release, {}}, {"call", Kind::Call, {"arg"}},
        {"text", Kind::Text, {}},
    };
    return kinds;
}

std::string Short(const json& v) { return JsonText::Excerpt(v, 40); }

float Number(const json& v, const std::string& where, const char* what = "a number") {
    if (!v.is_number()) throw Bad(fmt::format("{}: expected {}, got {}", where, what, Short(v)));
    // Read as a double so that the range can be tested before narrowing: 1e39 is a valid double
    // but lies above the float maximum of about 3.4e38, so it is refused.
    double d = v.get<double>();
    // Beyond a float's range the value would become an infinity.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        throw Bad(fmt::format("{}: expected {}, got {} (out of range)", where, what, Short(v)));
    return static_cast<float>(d);
}

// Returns a reference into v, so the result is usable only while the JSON value lives. Empty text
// is refused along with other types.
const std::string& Text(const json& v, const std::string& where, const char* what) {
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        throw Bad(fmt::format("{}: expected {}, got {}", where, what, Short(v)));
    return v.get_ref<const std::string&>();
}

std::vector<float> Numbers(const json& v, size_t n, const std::string& where) {
    if (!v.is_array() || v.size() != n)
        throw Bad(fmt::format("{}: expected a list of {} numbers, got {}", where, n, Short(v)));
    std::vector<float> out;
    // The index goes into the place, so a wrong second tilt number in event 2 is reported at
    // "events[2].tilt[1]".
    for (size_t i = 0; i < n; ++i) out.push_back(Number(v[i], fmt::format("{}[{}]", where, i)));
    return out;
}

TouchPhase Phase(const json& v, const std::string& where) {
    static const std::map<std::string, TouchPhase> phases = {
        {"began", TouchPhase::Began}, {"moved", TouchPhase::Moved},       {"stationary", TouchPhase::Stationary},
        {"ended", TouchPhase::Ended}, {"canceled", TouchPhase::Canceled}, {"cancelled", TouchPhase::Canceled},
    };
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // Lower-casing first lets "Began" match the table, which also holds both spellings of
        // "canceled".
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        if (auto it = phases.find(s); it != phases.end()) return it->second;
    }
    throw Bad(fmt::format("{}: expected one of \"began\", \"moved\", \"stationary\", \"ended\", \"canceled\"; got {}",
                          where, Short(v)));
}

ScriptCall Call(const json& v, const std::string& where) {
    const std::string& s = Text(v, where, "\"Object:Component.method\"");
    // Splits at the last dot and at the last colon before it, so the object part may itself hold
    // dots and colons: "A:B.c:D.run" gives target "A:B.c", component "D" and method "run".
    size_t dot = s.rfind('.');
    size_t colon = dot == std::string::npos ? std::string::npos : s.rfind(':', dot);
    ScriptCall c;
    if (colon != std::string::npos) {
        c.target = s.substr(0, colon);
        c.component = s.substr(colon + 1, dot - colon - 1);
        c.method = s.substr(dot + 1);
    }
    // Without a dot or a colon the three parts are still empty, so a missing separator and an
    // empty part end in the same error.
    if (c.target.empty() || c.component.empty() || c.method.empty())
        throw Bad(fmt::format("{}: expected \"Object:Component.method\", got {}", where, Short(v)));
    return c;
}

ActionArg Arg(const json& v, const std::string& where) {
    if (v.is_null()) return {};
    if (v.is_boolean()) return v.get<bool>();
    // Integers are tested before numbers in general because is_number is true for both. So 3
    // becomes an int argument, while 3.0 becomes a float.
    if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        if (i < INT32_MIN || i > INT32_MAX) throw Bad(fmt::format("{}: integer {} is out of range", where, i));
        return static_cast<int>(i);
    }
    if (v.is_number()) return Number(v, where);
    if (v.is_string()) return v.get<std::string>();
    throw Bad(fmt::format("{}: expected a number, a boolean or a text, got {}", where, Short(v)));
}

InputScriptEvent ParseEvent(const json& e, int index) {
    const std::string at = fmt::format("events[{}]", index);
    if (!e.is_object()) throw Bad(fmt::format("{}: expected an object, got {}", at, Short(e)));
    InputScriptEvent ev;
    // The position in the file is kept because sorting by time moves events, and later messages
    // must still name the entry as written.
    ev.index = index;
    if (!e.contains("t")) throw Bad(fmt::format("{}: missing field \"t\" (seconds since the first frame)", at));
    float t = Number(e["t"], at + ".t", "a time in seconds");
    if (t < 0) throw Bad(fmt::format("{}.t: time {} is negative", at, t));
    // The float above serves the checks; the time is read again as a double so that sorting
    // compares it at full precision.
    ev.t = e["t"].get<double>();

    const KindInfo* kind = nullptr;
    // The loop does not stop at the first match, so an event with two kinds is refused instead of
    // silently taking whichever comes first in the table.
    for (const KindInfo& k : Kinds()) {
        if (!e.contains(k.field)) continue;
        if (kind)
            throw Bad(
                fmt::format("{}: has both \"{}\" and \"{}\"; each event does one thing", at, kind->field, k.field));
        kind = &k;
    }
    if (!kind)
        throw Bad(
            fmt::format("{}: no event kind; expected one of \"key\", \"axis\", \"tilt\", \"touch\", \"click\", "
                        "\"press\", \"release\", \"call\", \"text\"",
                        at));
    // Refuses fields the kind does not use, so a misspelt "vaule" is an error and not a value
    // quietly ignored. A "comment" is accepted on every kind.
    for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& f = it.key();
        if (f == "t" || f == "comment" || f == kind->field) continue;
        if (std::find(kind->extra.begin(), kind->extra.end(), f) != kind->extra.end()) continue;
        throw Bad(fmt::format("{}: unknown field \"{}\" for a \"{}\" event", at, f, kind->field));
    }
    ev.kind = kind->kind;
    const std::string field = at + "." + kind->field;
    const json& v = e[kind->field];
    switch (ev.kind) {
        case Kind::Key: {
            const std::string& name = Text(v, field, "a key name");
            ev.key = KeyNames::FromName(name);
            if (ev.key == KeyCode::None) throw Bad(fmt::format("{}: unknown key \"{}\"", field, name));
            if (!e.contains("down")) throw Bad(fmt::format("{}: missing field \"down\" (true or false)", at));
            if (!e["down"].is_boolean())
                throw Bad(fmt::format("{}.down: expected true or false, got {}", at, Short(e["down"])));
            ev.down = e["down"].get<bool>();
            break;
        }
        case Kind::Axis: {
            ev.name = Text(v, field, "an axis name");
            // Checked against the default axis names, so a misspelt axis fails while the script is
            // parsed and not when it is played.
            const auto& known = InputState::DefaultAxisNames();
            if (std::find(known.begin(), known.end(), ev.name) == known.end())
                throw Bad(fmt::format("{}: unknown axis \"{}\"", field, ev.name));
            if (!e.contains("value")) throw Bad(fmt::format("{}: missing field \"value\" (-1..1)", at));
            ev.value = Number(e["value"], at + ".value", "a number in -1..1");
            if (ev.value < -1.0f || ev.value > 1.0f)
                throw Bad(fmt::format("{}.value: {} is outside -1..1", at, ev.value));
            break;
        }
        case Kind::Tilt: {
            auto n = Numbers(v, 3, field);
            ev.tilt = Vector3{n[0], n[1], n[2]};
            break;
        }
        case Kind::Touch: {
            // The type is tested first, so the number is read only from an integer. It is compared
            // at 64 bits before it becomes an int, so a huge value cannot wrap round into 0..99.
            if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 99)
                throw Bad(fmt::format("{}: expected a finger number 0..99, got {}", field, Short(v)));
            ev.touchId = v.get<int>();
            if (!e.contains("phase")) throw Bad(fmt::format("{}: missing field \"phase\"", at));
            ev.phase = Phase(e["phase"], at + ".phase");
            if (e.contains("pos")) {
                auto n = Numbers(e["pos"], 2, at + ".pos");
                // The edges count as inside: x may equal the reference width and y the reference
                // height.
                if (n[0] < 0 || n[0] > InputScript::kReferenceWidth || n[1] < 0 || n[1] > InputScript::kReferenceHeight)
                    throw Bad(
                        fmt::format("{}.pos: [{}, {}] is outside the 1920×1080 reference canvas", at, n[0], n[1]));
                ev.pos = Vector2{n[0], n[1]};
                // Stays false when a stationary, ended or canceled touch gives no position; a
                // began or moved touch must have one.
                ev.hasPos = true;
            } else if (ev.phase == TouchPhase::Began || ev.phase == TouchPhase::Moved) {
                throw Bad(fmt::format("{}: missing field \"pos\" ([x, y] in 1920×1080 reference pixels)", at));
            }
            break;
        }
        case Kind::Click:
        case Kind::Press:
        case Kind::Release:
            // Only tested to be non-empty text; whether such an object exists is not looked at
            // here.
            ev.name = Text(v, field, "an object path");
            break;
        case Kind::Call:
            ev.call = Call(v, field);
            // Set after Call returns, because Call builds a fresh ScriptCall that replaces the
            // whole member.
            ev.call.event = index;
            if (e.contains("arg")) ev.call.arg = Arg(e["arg"], at + ".arg");
            break;
        case Kind::Text:
            // Tested here and not through the Text helper, because that one refuses empty text and
            // this event accepts it.
            if (!v.is_string()) throw Bad(fmt::format("{}: expected a text, got {}", field, Short(v)));
            ev.text = v.get<std::string>();
            break;
    }
    return ev;
}

// Touches must begin before they move or end, and end before they begin again.
void CheckTouchSequence(const std::vector<InputScriptEvent>& events) {
    // Holds the fingers that are down at the point the walk has reached, so the events must
    // already be in time order. A finger still down at the end of the script is accepted.
    std::map<int, int> down;  // finger -> index of the event that began it
    for (const InputScriptEvent& e : events) {
        if (e.kind != Kind::Touch) continue;
        auto it = down.find(e.touchId);
        if (e.phase == TouchPhase::Began) {
            if (it != down.end())
                throw Bad(
                    fmt::format("events[{}].phase: touch {} begins again at t={} while still down (since events[{}])",
                                e.index, e.touchId, e.t, it->second));
            down[e.touchId] = e.index;
        } else if (it == down.end()) {
            throw Bad(fmt::format("events[{}].phase: touch {} is not down at t={} (no earlier \"began\")", e.index,
                                  e.touchId, e.t));
        } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
            // Forgetting the finger lets it begin again later; a move before that is then reported
            // as not down.
            down.erase(it);
        }
    }
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& source, std::string* error) {
    auto fail = [&](const std::string& msg) -> std::optional<InputScript> {
        if (error) *error = fmt::format("input script {}: {}", source, msg);
        return std::nullopt;
    };
    json root;
    try {
        root = JsonText::Parse(text, fmt::format("input script {}", source), /*comments=*/false);
    } catch (const LoadError& e) {
        // Used without the prefix that fail adds, since the source name was already given to
        // JsonText::Parse.
        if (error) *error = e.what();
        return std::nullopt;
    }
    try {
        if (!root.is_object()) throw Bad("expected an object {\"events\": [...]}");
        // Runs before the test for a missing list, so a misspelt "event" is reported by its own
        // name and not as a missing "events".
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "events" && it.key() != "comment")
                throw Bad(fmt::format("unknown field \"{}\" (expected \"events\")", it.key()));
        if (!root.contains("events")) throw Bad("missing field \"events\"");
        const json& list = root["events"];
        if (!list.is_array()) throw Bad(fmt::format("events: expected a list, got {}", Short(list)));
        InputScript script;
        for (size_t i = 0; i < list.size(); ++i) script.events_.push_back(ParseEvent(list[i], static_cast<int>(i)));
        // The sort is stable, so events with equal times keep their file order: a began and an
        // ended both at t=1 stay in that order. It must come before CheckTouchSequence, which
        // would otherwise judge a script written out of time order by its file order.
        std::stable_sort(script.events_.begin(), script.events_.end(),
                         [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.t < b.t; });
        CheckTouchSequence(script.events_);
        return script;
    } catch (const Bad& e) {
        return fail(e.what());
    }
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
    std::string text;
    try {
        // A regular file of bounded size: /dev/zero or a pipe is refused, not read for ever.
        text = JsonText::ReadText(path);
    } catch (const LoadError& e) {
        if (error) *error = fmt::format("input script {}", e.what());
        return std::nullopt;
    }
    // The path also serves as the source name in Parse's messages.
    return Parse(text, path, error);
}

}  // namespace nr
