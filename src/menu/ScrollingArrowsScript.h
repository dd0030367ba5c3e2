#pragma once

#include "platform/object/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"

namespace nr {

// Two arrow strips whose textures scroll sideways, the second starting `delay` seconds later.
class ScrollingArrowsScript : public Component {
    NR_COMPONENT(ScrollingArrowsScript, Component);

public:
    float scrollSpeed = 0.5f;
    float scrollSpeedT = 1.2f;
    Ref<Renderer> rend1, rend2;
    float delay = 0.5f;  // s

    void PlayWithsDelay();
    void Update() override;
};

}  // namespace nr
