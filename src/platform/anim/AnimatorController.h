#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimatorControllerParameter.h"
#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorStateTransition.h"

namespace nr {

// An animation controller authored as data: parameters, states and the transitions between
// them. Shared, read-only, by every Animator that uses it; the Animator keeps the live values.
//   {"parameters": {"speed": "float", "grounded": {"type": "bool", "default": true}},
//    "defaultState": "Ride",
//    "states": [{"name": "Ride", "blend": {"type": "2D", "x": "right", "y": "speed",
//                 "children": [{"clip": "rider/seated", "position": [0, 20]}, ...]}},
//               {"name": "Air", "clip": "rider/stand", "speed": 1}],
//    "transitions": [{"from": "Ride", "to": "Air", "duration": 0.25,
//                     "conditions": [{"parameter": "grounded", "mode": "IfNot"}]},
//                    {"from": "Any", "to": "Wave", "exitTime": 0.9, ...}]}
// Clips are names of clip files under assets/anim/ or inline clip objects.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;
    int defaultState = 0;

    int FindState(const std::string& stateName) const;
    int FindParameter(const std::string& parameterName) const;
    // Every clip the controller plays.
    std::vector<AnimationClipRef> Clips() const;

    using ClipSource = std::function<AnimationClipRef(const std::string& name, std::string* error)>;
    // Builds a controller from its data, fetching named clips from `clips`; throws LoadError
    // naming the problem (prefixed by `where`).
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& name,
                                                        const std::string& where, const ClipSource& clips);
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace nr
