#pragma once
#include <cstdint>

#include "platform/object/FieldCodecRefs.h"

namespace nr {

class Collider;
class GameControllerScript;

// The scene's respawn service: puts the bike back on the last checkpoint passed (or the level's
// start), level, upright and at rest.
class carReset : public Component {
    NR_COMPONENT(carReset, Component);

public:
    static carReset* Instance;

    Ref<Transform> closestTransform;  // current respawn point
    Ref<Transform> car;               // the player's bike body
    SceneEvent CarResetEvent;         // raised at every respawn
    Ref<GameControllerScript> gameControllerScript;

    void ResetCar();
    // Whether a collider is part of the player's bike or its rider (also a rider thrown clear
    // in a crash): only those respawn the bike from a reset volume.
    bool IsPlayerCollider(const Collider* collider) const;
    // Takes the player's bike body (the player exists half a second after start).
    void TakePlayer();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int64_t lastResetFrame_ = -1;  // the frame of the last respawn: one fall is one respawn
};

}  // namespace nr
