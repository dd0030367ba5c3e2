#pragma once
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"

namespace nr {

// Camera view anchors on a glider, taken by the chase camera when it starts following it.
class GliderCamSet : public Component {
    NR_COMPONENT(GliderCamSet, Component);

public:
    Ref<GameObject> View1;
    Ref<GameObject> View2;
    Ref<GameObject> View3;
};

}  // namespace nr
