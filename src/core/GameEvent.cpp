/*
 * Keeps listeners by handle and calls them from the newest to the oldest. A destroyed listener
 * leaves an emptied handle, which a raise skips and the next successful registration removes.
 */
#include "core/GameEvent.h"

#include <algorithm>

namespace nr {

void GameEvent::Raise() {
    // Going backwards lets a listener remove itself: if entry 2 of three does so, entries 1 and 0
    // keep their places.
    for (int i = static_cast<int>(m_eventListeners.size()) - 1; i >= 0; --i) {
        // Responses may shrink the list; re-read it at every step.
        if (i >= static_cast<int>(m_eventListeners.size())) continue;
        // The copy keeps the handle alive even if the response erases its entry.
        std::shared_ptr<IGameEventListener*> h = m_eventListeners[static_cast<size_t>(i)];
        if (h && *h) (*h)->OnEventRaised();
    }
}

void GameEvent::RegisterListener(IGameEventListener* listener) {
    if (!listener || IsRegistered(listener)) return;
    // Entries of listeners that were destroyed while registered are dropped here.
    std::erase_if(m_eventListeners, [](const auto& h) { return !h || !*h; });
    m_eventListeners.push_back(listener->listenerHandle());
}

void GameEvent::UnregisterListener(IGameEventListener* listener) {
    if (!listener) return;
    auto it = std::find(m_eventListeners.begin(), m_eventListeners.end(), listener->listenerHandle());
    if (it != m_eventListeners.end()) m_eventListeners.erase(it);
}

bool GameEvent::IsRegistered(const IGameEventListener* listener) const {
    if (!listener) return false;
    return std::find(m_eventListeners.begin(), m_eventListeners.end(), listener->listenerHandle()) !=
           m_eventListeners.end();
}

}  // namespace nr
