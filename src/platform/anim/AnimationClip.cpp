/*
 * Parses animation clips from JSON and samples them. FromJson checks the data strictly and throws
 * LoadError naming the place, so the samplers can count on ordered keys. At play time WrapTime
 * maps a running time into the clip, and each BoneTrack then finds the key before that time and
 * blends towards the next.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/object/LoadError.h"

namespace nr {

namespace {

// Gives the last key at or before `t`, or 0 when `t` is before the first. With keys at 0, 1, 1 and
// 2, time 1 gives index 2, the later of the equal pair. An empty list also gives 0, so callers
// test for that first.
template <class Key>
size_t KeyBefore(const std::vector<Key>& keys, float t) {
    // Clips carry a handful of keys per bone: a linear scan beats a search.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    return i;
}

// Being noreturn, it lets the checks below go straight on to use the value without an else branch.
[[noreturn]] void Bad(const std::string& where, const std::string& what) { throw LoadError(where + ": " + what); }

float Number(const nlohmann::json& v, const std::string& where, const char* what) {
    if (!v.is_number()) Bad(where, std::string(what) + " must be a number");
    return v.get<float>();
}

Vector3 Vec3(const nlohmann::json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        Bad(where, "a key value must be [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// `make` converts the three numbers to the key's value type, so rotations and positions share the
// same checks. The result has at least one key, which FromJson relies on to tell whether a list
// was already read.
template <class Key, class Make>
std::vector<Key> ReadKeys(const nlohmann::json& list, const std::string& where, Make make) {
    if (!list.is_array() || list.empty()) Bad(where, "keys must be a non-empty list of [time, value]");
    std::vector<Key> keys;
    for (const auto& k : list) {
        if (!k.is_array() || k.size() != 2) Bad(where, "a key must be [time, value]");
        Key key;
        key.time = Number(k[0], where, "a key time");
        key.value = make(Vec3(k[1], where));
        // Equal times are allowed and make a sudden jump: sampling blends towards the first of the
        // pair, then carries on from the second.
        if (!keys.empty() && key.time < keys.back().time) Bad(where, "key times must not go backwards");
        keys.push_back(key);
    }
    return keys;
}

ActionArg ReadArg(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) return v.get<std::string>();
    return {};
}

}  // namespace

// Holds the first key before its time and the last key after its time. Between keys at 1 and 3,
// time 2 blends halfway. The last key is not blended back to the first, so a looping clip needs
// matching end keys to join smoothly.
Quaternion BoneTrack::SampleRotation(float t) const {
    if (rotation.empty()) return Quaternion::identity();
    size_t i = KeyBefore(rotation, t);
    if (i + 1 >= rotation.size() || t <= rotation[i].time) return rotation[i].value;
    const auto& a = rotation[i];
    const auto& b = rotation[i + 1];
    float span = b.time - a.time;
    return span > 0.0f ? Quaternion::Slerp(a.value, b.value, (t - a.time) / span) : b.value;
}

// Follows the same rules as SampleRotation but blends in a straight line; a track without position
// keys gives zero.
Vector3 BoneTrack::SamplePosition(float t) const {
    if (position.empty()) return {};
    size_t i = KeyBefore(position, t);
    if (i + 1 >= position.size() || t <= position[i].time) return position[i].value;
    const auto& a = position[i];
    const auto& b = position[i + 1];
    float span = b.time - a.time;
    return span > 0.0f ? Vector3::Lerp(a.value, b.value, (t - a.time) / span) : b.value;
}

// With length 2 and looping, 2.5 becomes 0.5, and -0.5 becomes 1.5 because fmod keeps the sign. At
// exactly 2 a looping clip is back at 0, while a non-looping one stays at 2, its end pose.
float AnimationClip::WrapTime(float t) const {
    if (length <= 0.0f) return 0.0f;
    if (!loop) return std::clamp(t, 0.0f, length);
    float w = std::fmod(t, length);
    return w < 0.0f ? w + length : w;
}

// `name` is used only when the object has no name of its own; `where` begins the error messages.
// Unknown keys are errors, so a misspelt one is reported instead of silently dropped.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, const std::string& name,
                                                       const std::string& where) {
    if (!j.is_object()) Bad(where, "a clip must be an object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = j.value("name", name);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "name" || key == "comment") continue;
        if (key == "length") {
            clip->length = Number(*it, where, "length");
            if (clip->length <= 0.0f) Bad(where, "length must be above 0");
        } else if (key == "loop") {
            if (!it->is_boolean()) Bad(where, "loop must be true or false");
            clip->loop = it->get<bool>();
        } else if (key == "bones") {
            if (!it->is_object()) Bad(where, "bones must map bone names to their keys");
            for (auto b = it->begin(); b != it->end(); ++b) {
                std::string at = where + ": bone \"" + b.key() + "\"";
                if (!b->is_object()) Bad(at, "a bone's keys must be an object");
                BoneTrack track;
                track.bone = b.key() == "." ? "" : b.key();
                for (auto k = b->begin(); k != b->end(); ++k) {
                    if (k.key() == "rotation" || k.key() == "turn") {
                        // A non-empty list here means the other spelling was already read, since a
                        // JSON object holds each key once.
                        if (!track.rotation.empty()) Bad(at, "give either rotation or turn keys, not both");
                        track.rotationIsTurn = k.key() == "turn";
                        track.rotation = ReadKeys<BoneTrack::RotationKey>(
                            *k, at, [](const Vector3& e) { return Quaternion::Euler(e); });
                    } else if (k.key() == "position" || k.key() == "offset") {
                        if (!track.position.empty()) Bad(at, "give either position or offset keys, not both");
                        track.position = ReadKeys<BoneTrack::Vector3Key>(*k, at, [](const Vector3& p) { return p; });
                        track.positionIsOffset = k.key() == "offset";
                    } else {
                        Bad(at, "unknown key list \"" + k.key() + "\" (rotation, turn, position or offset)");
                    }
                }
                clip->tracks.push_back(std::move(track));
            }
        } else if (key == "events") {
            if (!it->is_array()) Bad(where, "events must be a list");
            for (const auto& e : *it) {
                if (!e.is_object() || !e.contains("time") || !e.contains("function") || !e["function"].is_string())
                    Bad(where, "an event needs a time and a function name");
                AnimationEvent ev;
                ev.time = Number(e["time"], where, "an event time");
                ev.functionName = e["function"].get<std::string>();
                if (e.contains("arg")) ev.arg = ReadArg(e["arg"]);
                clip->events.push_back(std::move(ev));
            }
        } else {
            Bad(where, "unknown clip key \"" + key + "\"");
        }
    }
    // Checked after all keys are read because nlohmann's default object iterates alphabetically,
    // which puts "events" ahead of "length". Events at exactly 0 and at exactly the length are
    // accepted.
    for (const auto& ev : clip->events)
        if (ev.time < 0.0f || ev.time > clip->length)
            Bad(where, "event \"" + ev.functionName + "\" lies outside the clip");
    // The stable sort keeps events with equal times in the order they were written, so they also
    // fire in that order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

}  // namespace nr
