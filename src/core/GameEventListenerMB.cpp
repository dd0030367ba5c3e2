/*
 * Ties registration on a channel to the component's enabled state, so a shared channel does not
 * call it while disabled.
 */
#include "core/GameEventListenerMB.h"

#include <fmt/format.h>

#include "platform/object/Debug.h"

namespace nr {

void GameEventListenerMB::Reflect(TypeBuilder<GameEventListenerMB>& t) {
    t.Field("event", &GameEventListenerMB::event);
    t.Field("debug", &GameEventListenerMB::debug);
    // The method is virtual, so calling it by this name runs the derived response.
    t.Method("OnEventRaised", &GameEventListenerMB::OnEventRaised);
}

void GameEventListenerMB::OnEnable() {
    if (event) event->RegisterListener(this);
}

void GameEventListenerMB::OnDisable() {
    // Change `event` only while disabled, as this leaves the channel held now.
    if (event) event->UnregisterListener(this);
}

void GameEventListenerMB::OnEventRaised() {
    if (!debug) return;
    Debug::Log(fmt::format("Event_{0}_Raised_on_{1}", event ? event->name : std::string(),
                           gameObject() ? gameObject()->name : std::string()));
}

}  // namespace nr
