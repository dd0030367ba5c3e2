#pragma once

#include "platform/object/TypeRegistry.h"
#include "platform/ui/Slider.h"

namespace nr {

// The tilt-sensitivity slider: shows the stored value and stores every change.
class SensitivitySlider : public Component {
    NR_COMPONENT(SensitivitySlider, Component);

public:
    Ref<Slider> slider;

    void ChangeSensitivity(float val);
    void Start() override;
};

}  // namespace nr
