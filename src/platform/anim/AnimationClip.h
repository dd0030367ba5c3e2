#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationEvent.h"
#include "platform/anim/BoneTrack.h"

namespace nr {

// A clip authored as data: keyed bone rotations and positions over `length` seconds, looping
// or held at the end, with events at clip times. Written as
//   {"length": 1, "loop": true,
//    "bones": {"Spine": {"rotation": [[0, [20, 0, 0]], [0.5, [24, 0, 0]]],
//                        "offset": [[0, [0, 0.02, 0]]]}},
//    "events": [{"time": 0.5, "function": "Footstep", "arg": 1}]}
// Rotation keys are [time, Euler degrees]: "rotation" sets the local rotation, "turn" turns the
// bone from its rest rotation; "position" keys set the local position, "offset" keys add to
// the rest position.
class AnimationClip {
public:
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;
    std::vector<BoneTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time

    // Clip time for a playing time in seconds: wrapped when looping, held at the end otherwise.
    float WrapTime(float t) const;

    // Builds a clip from its data; throws LoadError naming the problem (prefixed by `where`).
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& name,
                                                   const std::string& where);
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace nr
