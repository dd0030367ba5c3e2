#pragma once
#include "platform/math/Color.h"
#include "platform/object/FieldCodecRefs.h"
#include "platform/math/Mathf.h"
#include "platform/render/Light.h"

namespace nr {

// Makes a lamp's own surface glow with the light it carries: each frame the emission of the
// lamp's renderer (its own copy of the material) goes from `offEmission` to `onEmission` as the
// light's intensity goes from 0 to `fullIntensity`. The brake light then shines on the bike
// itself while its small point light only tints the ground just behind the wheel.
class BrakeLightGlow : public Component {
    NR_COMPONENT(BrakeLightGlow, Component);

public:
    Ref<Light> light;
    Color onEmission{2.4f, 0.15f, 0.08f, 1.0f};
    Color offEmission{0.3f, 0.02f, 0.01f, 1.0f};
    float fullIntensity = 8.0f;

    void LateUpdate() override;
};

}  // namespace nr
