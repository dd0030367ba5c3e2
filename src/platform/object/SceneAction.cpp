/*
 * Runs the calls bound to an event. An action looks up its component and operation by name at each
 * call, so a missing one costs a logged warning and a false result. An event hands its value to
 * its actions and value listeners.
 */
#include "platform/object/SceneAction.h"

#include "platform/object/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

bool SceneAction::Invoke(const ActionArg& eventValue) const {
    GameObject* go = target.get();
    if (!go) {
        Debug::Warnf("Action {}.{}: target \"{}\" is gone", component, method, targetPath);
        return false;
    }
    Component* c = go->GetComponentByName(component);
    if (!c) {
        Debug::Warnf("Action: \"{}\" has no {}", go->transform()->Path(), component);
        return false;
    }
    const MethodInfo* m = c->typeInfo() ? c->typeInfo()->FindMethod(method) : nullptr;
    if (!m) {
        Debug::Warnf("Action: {} has no operation \"{}\"", component, method);
        return false;
    }
    m->invoke(c, hasArg ? arg : eventValue);
    return true;
}

void SceneEvent::Invoke(const ActionArg& eventValue) const {
    // Copy: an action may change this event's owner (load a scene, destroy the button).
    auto acts = actions;
    // Listeners added during this call first run at the next Invoke.
    auto ls = listeners;
    auto vls = valueListeners;
    for (auto& a : acts) a.Invoke(eventValue);
    for (auto& l : ls) l();
    for (auto& l : vls) l(eventValue);
}

}  // namespace nr
