#pragma once
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

class PostProcessing;

// The boost's glow: sets the bloom threshold of the camera's post effects from `speed` (0 to 1
// gives a threshold of 0.5 to 1.5; lower glows more). `speed` and the calls of TurnOfBloom()
// come from the boost animation, which this component also plays when `animate` is set: while
// the bike boosts, `speed` runs down to `boostSpeed` (the road's lights flare), otherwise back
// to `cruiseSpeed`.
class InfiniteBoostControl : public Component {
    NR_COMPONENT(InfiniteBoostControl, Component);

public:
    Ref<PostProcessing> fastMobileBloom;
    float speed = 0.4f;

    // The boost animation.
    bool animate = true;
    float boostSpeed = 0.0f;
    float cruiseSpeed = 0.4f;
    float blendRate = 2.0f;  // change of `speed` per second

    // Threshold ← clamp(speed, 0, 1) + 0.5.
    void TurnOfBloom();

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace nr
