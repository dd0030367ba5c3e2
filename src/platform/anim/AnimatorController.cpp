/*
 * Turns JSON into an AnimatorController whose blends, transitions and conditions refer to states
 * and parameters by index, and answers name and clip lookups on the result. FromJson reads
 * parameters first, then states, then defaultState and transitions, because the later stages
 * resolve names against the vectors already filled: a blend axis needs its parameter, a transition
 * its states. The helpers above it each check or convert one piece of input and report trouble
 * through Bad, which throws LoadError with a location that narrows from the controller to the
 * state or transition being read. The controller is handed out only at the end, so a throw leaves
 * no half-built one behind.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/object/LoadError.h"

namespace nr {

namespace {

// The noreturn mark lets ParameterType and ConditionMode end in this call without a return value.
// Callers also count on it: they index or read right after a failed check would have thrown.
[[noreturn]] void Bad(const std::string& where, const std::string& what) { throw LoadError(where + ": " + what); }

// Refuses unexpected keys, so that a misspelt "treshold" is an error and not a silently used
// default value. "comment" passes in every object checked here. The caller must already know that
// j is an object, since key() has no meaning for list elements.
void OnlyKeys(const nlohmann::json& j, std::initializer_list<const char*> keys, const std::string& where) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "comment") continue;
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
            Bad(where, "unknown key \"" + it.key() + "\"");
    }
}

// The fallback stands in only for a missing key; a key that is present with null or a string is an
// error.
float Number(const nlohmann::json& j, const char* key, float fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) Bad(where, std::string(key) + " must be a number");
    return j[key].get<float>();
}

AnimatorControllerParameterType ParameterType(const std::string& s, const std::string& where) {
    if (s == "float") return AnimatorControllerParameterType::Float;
    if (s == "int") return AnimatorControllerParameterType::Int;
    if (s == "bool") return AnimatorControllerParameterType::Bool;
    if (s == "trigger") return AnimatorControllerParameterType::Trigger;
    Bad(where, "unknown parameter type \"" + s + "\" (float, int, bool or trigger)");
}

AnimatorCondition::Mode ConditionMode(const std::string& s, const std::string& where) {
    using M = AnimatorCondition::Mode;
    if (s == "If") return M::If;
    if (s == "IfNot") return M::IfNot;
    if (s == "Greater") return M::Greater;
    if (s == "Less") return M::Less;
    if (s == "Equals") return M::Equals;
    if (s == "NotEqual") return M::NotEqual;
    Bad(where, "unknown condition mode \"" + s + "\" (If, IfNot, Greater, Less, Equals, NotEqual)");
}

}  // namespace

// Gives the index of the first match, or -1. FromJson uses it both to resolve names and, before
// adding a state, to detect a duplicate.
int AnimatorController::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

std::vector<AnimationClipRef> AnimatorController::Clips() const {
    std::vector<AnimationClipRef> out;
    auto add = [&](const AnimationClipRef& c) {
        // A blend state leaves its own clip empty, which is skipped here. A clip shared by several
        // states is listed once, at the place of its first use.
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    };
    for (const auto& s : states) {
        add(s.clip);
        for (const auto& c : s.blend.children) add(c.clip);
    }
    return out;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, const std::string& name,
                                                                 const std::string& where, const ClipSource& clips) {
    if (!j.is_object()) Bad(where, "a controller must be an object");
    OnlyKeys(j, {"name", "parameters", "states", "transitions", "defaultState"}, where);
    auto c = std::make_shared<AnimatorController>();
    // A name in the data wins over the one passed in.
    c->name = j.value("name", name);

    if (j.contains("parameters")) {
        if (!j["parameters"].is_object()) Bad(where, "parameters must map names to types");
        // The JSON library's default object type iterates in key order, not in the order written.
        // Parameters "speed" and "grounded" therefore get grounded at index 0 and speed at 1, so
        // look indices up with FindParameter instead of counting in the data.
        for (auto it = j["parameters"].begin(); it != j["parameters"].end(); ++it) {
            std::string at = where + ": parameter \"" + it.key() + "\"";
            AnimatorControllerParameter p;
            p.name = it.key();
            const nlohmann::json& d = *it;
            // Stays null for the short form, for a missing default and for an explicit null; the
            // parameter then keeps the initial values of its struct.
            nlohmann::json def;
            if (d.is_string()) {
                p.type = ParameterType(d.get<std::string>(), at);
            } else if (d.is_object() && d.contains("type") && d["type"].is_string()) {
                OnlyKeys(d, {"type", "default"}, at);
                p.type = ParameterType(d["type"].get<std::string>(), at);
                if (d.contains("default")) def = d["default"];
            } else {
                Bad(at, "give its type, or {\"type\": ..., \"default\": ...}");
            }
            if (!def.is_null()) {
                // The match is strict in one direction: a float accepts 2 as well as 2.5, while an
                // int refuses 2.0 because it is stored as a floating-point number. Triggers take
                // true or false, like bools.
                if (p.type == AnimatorControllerParameterType::Float && def.is_number())
                    p.defaultFloat = def.get<float>();
                else if (p.type == AnimatorControllerParameterType::Int && def.is_number_integer())
                    p.defaultInt = def.get<int>();
                else if ((p.type == AnimatorControllerParameterType::Bool ||
                          p.type == AnimatorControllerParameterType::Trigger) &&
                         def.is_boolean())
                    p.defaultBool = def.get<bool>();
                else Bad(at, "the default does not match the type");
            }
            c->parameters.push_back(p);
        }
    }

    // An object is parsed on the spot, a string goes to the clip source. An empty source function
    // counts as not finding the clip, and the source's own error text is preferred over the
    // general message.
    auto clipOf = [&](const nlohmann::json& v, const std::string& at) -> AnimationClipRef {
        if (v.is_object()) return AnimationClip::FromJson(v, "", at + ": inline clip");
        if (!v.is_string()) Bad(at, "a clip is a clip name or a clip object");
        std::string error;
        AnimationClipRef clip = clips ? clips(v.get<std::string>(), &error) : nullptr;
        if (!clip) Bad(at, error.empty() ? "clip \"" + v.get<std::string>() + "\" not found" : error);
        return clip;
    };
    // Blend axes pass numeric as true, since weights are computed from numbers. Conditions pass
    // false and check the mode against the type themselves. The returned index is never negative,
    // because an unknown name throws.
    auto paramOf = [&](const nlohmann::json& v, const std::string& at, bool numeric) {
        if (!v.is_string()) Bad(at, "a parameter is given by name");
        int i = c->FindParameter(v.get<std::string>());
        if (i < 0) Bad(at, "no parameter \"" + v.get<std::string>() + "\"");
        auto t = c->parameters[static_cast<size_t>(i)].type;
        if (numeric && t != AnimatorControllerParameterType::Float && t != AnimatorControllerParameterType::Int)
            Bad(at, "parameter \"" + v.get<std::string>() + "\" is not a float or int");
        return i;
    };

    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
        Bad(where, "a controller needs a list of states");
    for (const auto& s : j["states"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) Bad(where, "a state needs a name");
        AnimatorState st;
        st.name = s["name"].get<std::string>();
        std::string at = where + ": state \"" + st.name + "\"";
        OnlyKeys(s, {"name", "clip", "blend", "speed"}, at);
        // The state is not in the list yet, so a hit can only be an earlier state. Unique names
        // keep the lookups by transitions unambiguous.
        if (c->FindState(st.name) >= 0) Bad(at, "two states share this name");
        st.speed = Number(s, "speed", 1.0f, at);
        // The two tests are equal when both keys are present or both are missing, so this one
        // comparison refuses either case.
        if (s.contains("clip") == s.contains("blend")) Bad(at, "a state plays either a clip or a blend");
        if (s.contains("clip")) st.clip = clipOf(s["clip"], at);
        if (s.contains("blend")) {
            const auto& b = s["blend"];
            if (!b.is_object()) Bad(at, "a blend is an object");
            OnlyKeys(b, {"type", "x", "y", "children"}, at);
            std::string type = b.value("type", "1D");
            if (type == "1D") st.blend.type = BlendTree::Type::Simple1D;
            else if (type == "2D") st.blend.type = BlendTree::Type::FreeformCartesian2D;
            else Bad(at, "a blend's type is 1D or 2D");
            bool twoD = st.blend.type == BlendTree::Type::FreeformCartesian2D;
            if (!b.contains("x")) Bad(at, "a blend needs its parameter x");
            st.blend.parameter = paramOf(b["x"], at, true);
            if (twoD) {
                if (!b.contains("y")) Bad(at, "a 2D blend needs its parameter y");
                st.blend.parameterY = paramOf(b["y"], at, true);
            }
            if (!b.contains("children") || !b["children"].is_array() || b["children"].empty())
                Bad(at, "a blend needs a list of children");
            for (const auto& ch : b["children"]) {
                if (!ch.is_object() || !ch.contains("clip")) Bad(at, "a blend child needs a clip");
                OnlyKeys(ch, {"clip", "threshold", "position"}, at);
                BlendTree::Child child;
                child.clip = clipOf(ch["clip"], at);
                if (twoD) {
                    // A missing position becomes a null value, which fails the array test below
                    // and gives the same message as a malformed one.
                    const auto& p = ch.contains("position") ? ch["position"] : nlohmann::json();
                    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                        Bad(at, "a 2D blend child needs a position [x, y]");
                    child.position = {p[0].get<float>(), p[1].get<float>()};
                } else {
                    if (!ch.contains("threshold")) Bad(at, "a 1D blend child needs a threshold");
                    child.threshold = Number(ch, "threshold", 0.0f, at);
                }
                st.blend.children.push_back(child);
            }
            // ComputeWeights takes the first and last child as the ends of the range and searches
            // neighbouring pairs, so thresholds must ascend. Children written as 5, 0, 2 end up as
            // 0, 2, 5; equal thresholds keep their written order.
            if (!twoD)
                std::stable_sort(
                    st.blend.children.begin(), st.blend.children.end(),
                    [](const BlendTree::Child& a, const BlendTree::Child& b2) { return a.threshold < b2.threshold; });
        }
        c->states.push_back(std::move(st));
    }

    // Without this key the index stays 0, the first state written, which exists because an empty
    // list was refused above.
    if (j.contains("defaultState")) {
        if (!j["defaultState"].is_string()) Bad(where, "defaultState is a state name");
        c->defaultState = c->FindState(j["defaultState"].get<std::string>());
        if (c->defaultState < 0) Bad(where, "no state \"" + j["defaultState"].get<std::string>() + "\"");
    }

    if (j.contains("transitions")) {
        if (!j["transitions"].is_array()) Bad(where, "transitions must be a list");
        int n = 0;
        for (const auto& t : j["transitions"]) {
            // Transitions have no names, so messages give their position in the list, counted from
            // 0.
            std::string at = where + ": transition " + std::to_string(n++);
            if (!t.is_object()) Bad(at, "a transition is an object");
            OnlyKeys(t, {"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"}, at);
            AnimatorStateTransition tr;
            auto stateOf = [&](const char* key) {
                if (!t.contains(key) || !t[key].is_string())
                    Bad(at, std::string("needs \"") + key + "\", a state name");
                std::string s = t[key].get<std::string>();
                // As a source, "Any" is the wildcard -1 even if a state has that name. As a target
                // it gets no special treatment and must be a real state.
                if (std::string(key) == "from" && s == "Any") return -1;
                int i = c->FindState(s);
                if (i < 0) Bad(at, "no state \"" + s + "\"");
                return i;
            };
            tr.from = stateOf("from");
            tr.to = stateOf("to");
            // The presence of the key is what turns the exit time on; the 1.0 below is only a
            // filler when it is absent.
            tr.hasExitTime = t.contains("exitTime");
            tr.exitTime = Number(t, "exitTime", 1.0f, at);
            // A negative duration becomes 0, so -1 reads as no fade time.
            tr.duration = std::max(0.0f, Number(t, "duration", 0.25f, at));
            tr.offset = Number(t, "offset", 0.0f, at);
            if (t.contains("canTransitionToSelf")) tr.canTransitionToSelf = t["canTransitionToSelf"].get<bool>();
            if (t.contains("conditions")) {
                if (!t["conditions"].is_array()) Bad(at, "conditions must be a list");
                for (const auto& cd : t["conditions"]) {
                    if (!cd.is_object() || !cd.contains("parameter")) Bad(at, "a condition needs a parameter");
                    OnlyKeys(cd, {"parameter", "mode", "threshold"}, at);
                    AnimatorCondition cond;
                    cond.parameter = paramOf(cd["parameter"], at, false);
                    auto type = c->parameters[static_cast<size_t>(cond.parameter)].type;
                    bool flag = type == AnimatorControllerParameterType::Bool ||
                                type == AnimatorControllerParameterType::Trigger;
                    // A condition may leave out its mode: a bool or trigger then means If, and a
                    // float or int means Greater, compared with a threshold of 0 unless one is
                    // given.
                    cond.mode = ConditionMode(cd.value("mode", flag ? "If" : "Greater"), at);
                    bool flagMode =
                        cond.mode == AnimatorCondition::Mode::If || cond.mode == AnimatorCondition::Mode::IfNot;
                    // Both sides must agree: If on a float is refused, and so is Less on a
                    // trigger.
                    if (flag != flagMode) Bad(at, "condition mode does not fit parameter's type");
                    cond.threshold = Number(cd, "threshold", 0.0f, at);
                    tr.conditions.push_back(cond);
                }
            }
            // Without a condition or an exit time a transition would fire every frame.
            if (tr.conditions.empty() && !tr.hasExitTime) Bad(at, "a transition needs conditions or an exit time");
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

}  // namespace nr
