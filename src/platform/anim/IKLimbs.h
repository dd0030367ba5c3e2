#pragma once
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"

namespace nr {

// The end bones of the four limbs (ankles and wrists). Each limb's middle joint is the end
// bone's parent (knee, elbow) and its upper joint the parent's parent (hip, shoulder).
struct IKLimbs {
    Ref<GameObject> leftFoot;
    Ref<GameObject> rightFoot;
    Ref<GameObject> leftHand;
    Ref<GameObject> rightHand;

    static void Reflect(StructBuilder<IKLimbs>& b) {
        b.Field("leftFoot", &IKLimbs::leftFoot);
        b.Field("rightFoot", &IKLimbs::rightFoot);
        b.Field("leftHand", &IKLimbs::leftHand);
        b.Field("rightHand", &IKLimbs::rightHand);
    }
};

}  // namespace nr
