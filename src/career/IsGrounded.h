#pragma once
#include "platform/object/FieldCodecRefs.h"

namespace nr {

class carReset;

// A reset volume (water, the ground under a high track): the player's bike or rider touching
// or entering it respawns the bike; anything else (a prop knocked in) is left alone.
class IsGrounded : public Component {
    NR_COMPONENT(IsGrounded, Component);

public:
    Ref<carReset> GameManager;

    void Start() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnTriggerEnter(Collider* other) override;

private:
    void Touched(const Collider* other);
};

}  // namespace nr
