#pragma once
#include "platform/object/FieldCodecRefs.h"

namespace nr {

// Keeps its object at its target's position: each late frame, after everything has moved, the
// object is put where the target is (its own rotation is left alone).
class FollowTarget : public Component {
    NR_COMPONENT(FollowTarget, Component);

public:
    Ref<Transform> target;

    void LateUpdate() override;
    // Also on each physics step, so a body carried along sees the target's pose of that step.
    void FixedUpdate() override;

private:
    void Follow();
};

}  // namespace nr
