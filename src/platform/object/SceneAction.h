#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/object/ActionArg.h"
#include "platform/object/Ref.h"

namespace nr {

class GameObject;

// One scene-bound call: a named operation of a component on a target object, with a fixed
// argument. When the data gives no argument and the operation takes one, the value the
// event carries (a slider's value, a toggle's state) is passed instead.
struct SceneAction {
    Ref<GameObject> target;
    std::string targetPath;  // as written, for messages
    std::string component;
    std::string method;
    ActionArg arg;
    bool hasArg = false;

    // Calls the operation; logs and returns false when the target, component or operation is gone.
    bool Invoke(const ActionArg& eventValue = {}) const;
};

// The list of calls a control or trigger makes when its event happens.
struct SceneEvent {
    std::vector<SceneAction> actions;
    // Calls added from code, after the data-bound ones.
    std::vector<std::function<void()>> listeners;
    std::vector<std::function<void(const ActionArg&)>> valueListeners;

    void Invoke(const ActionArg& eventValue = {}) const;
    void AddListener(std::function<void()> fn) { listeners.push_back(std::move(fn)); }
    // A listener that receives the event's value (a slider's value, a toggle's state).
    void AddValueListener(std::function<void(const ActionArg&)> fn) { valueListeners.push_back(std::move(fn)); }
    void RemoveAllListeners() {
        listeners.clear();
        valueListeners.clear();
    }
    bool empty() const { return actions.empty() && listeners.empty() && valueListeners.empty(); }
};

}  // namespace nr
