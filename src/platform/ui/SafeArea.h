#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Fits its element to the part of the parent that the screen's safe insets leave (Screen::
// safeLeft ...), plus a margin in reference units, every frame: controls anchored inside it
// stay clear of cut-outs and rounded corners whatever the phone's shape.
class SafeArea : public Component {
    NR_COMPONENT(SafeArea, Component);

public:
    float margin = 0.0f;  // reference units kept free inside the safe insets

    void Awake() override;
    void Update() override;

private:
    void Fit();
};

}  // namespace nr
