#pragma once
#include "platform/object/FieldCodecRefs.h"

namespace nr {

// Where the rider's hands go during a stunt; read by the rider's IK.
class StuntsIKController : public Component {
    NR_COMPONENT(StuntsIKController, Component) {
        t.Field("rightHand", &StuntsIKController::rightHand);
        t.Field("leftHand", &StuntsIKController::leftHand);
    }

public:
    Ref<Transform> rightHand;
    Ref<Transform> leftHand;
};

}  // namespace nr
