#pragma once
#include "platform/object/FieldCodecRefs.h"

namespace nr {

class carReset;

// A reset volume (water, the ground under a high track): whatever touches or enters it
// respawns the bike.
class IsGrounded : public Component {
    NR_COMPONENT(IsGrounded, Component);

public:
    Ref<carReset> GameManager;

    void Start() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace nr
