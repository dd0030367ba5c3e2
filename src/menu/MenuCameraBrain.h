#pragma once
#include <vector>

#include "platform/object/TypeRegistry.h"

namespace nr {

// The rider picker's camera: it glides to whichever of the riders' virtual cameras is active
// (the picker shows one at a time), matching its position and rotation.
class MenuCameraBrain : public Component {
    NR_COMPONENT(MenuCameraBrain, Component);

public:
    std::vector<Ref<GameObject>> virtualCameras;
    float blendRate = 6.0f;  // approach per second (fraction of the remaining way)

    void OnEnable() override;
    void LateUpdate() override;

private:
    bool snap_ = true;
};

}  // namespace nr
