#pragma once
#include <memory>
#include <vector>

#include "core/GameAsset.h"
#include "core/IGameEventListener.h"

namespace nr {

// An event channel: any object may raise it, and every listener registered on it responds at
// once, last registered first.
class GameEvent : public GameAsset {
public:
    // The registered listeners' handles, in registration order (empty handles are listeners
    // that no longer exist).
    std::vector<std::shared_ptr<IGameEventListener*>> m_eventListeners;

    // Calls every registered listener, from the last entry down to the first; a listener may
    // unregister itself (or others) while responding.
    void Raise();
    // Adds the listener unless it is already registered.
    void RegisterListener(IGameEventListener* listener);
    // Removes the listener if it is registered.
    void UnregisterListener(IGameEventListener* listener);
    bool IsRegistered(const IGameEventListener* listener) const;
};

}  // namespace nr
