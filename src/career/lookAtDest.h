#pragma once
#include "platform/object/FieldCodecRefs.h"

namespace nr {

// The guide arrow: turns toward its target (the next checkpoint, then the finish) each frame.
class lookAtDest : public Component {
    NR_COMPONENT(lookAtDest, Component);

public:
    Ref<Transform> Target;
    bool smooth = true;    // turn about the vertical only, blending toward the target
    float damping = 6.0f;  // blend rate, 1/s

    void LateUpdate() override;
};

}  // namespace nr
