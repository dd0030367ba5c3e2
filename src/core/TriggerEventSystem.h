#pragma once
#include <string>

#include "platform/object/SceneAction.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

class Collider;

// A trigger volume that runs scene actions when the player's collider enters or leaves it.
class TriggerEventSystem : public Component {
    NR_COMPONENT(TriggerEventSystem, Component);

public:
    SceneEvent TriggerEnterEvent;
    SceneEvent TriggerExitEvent;
    std::string PlayerTag = "Player";
    // Set at the first entry and kept afterwards.
    bool PlayerEntered = false;

    // Whether the collider's object carries `PlayerTag`.
    bool IsPlayer(Collider* other) const;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};

}  // namespace nr
