#pragma once
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"

namespace nr {

// The points on a bike the rider's hands and feet hold: the grips and the footrests. Each
// point's position is the goal of the wrist or ankle, its rotation that of the hand or foot.
struct RiderIKPoints {
    Ref<GameObject> rightHand;
    Ref<GameObject> leftHand;
    Ref<GameObject> rightFoot;
    Ref<GameObject> leftFoot;

    static void Reflect(StructBuilder<RiderIKPoints>& b) {
        b.Field("rightHand", &RiderIKPoints::rightHand);
        b.Field("leftHand", &RiderIKPoints::leftHand);
        b.Field("rightFoot", &RiderIKPoints::rightFoot);
        b.Field("leftFoot", &RiderIKPoints::leftFoot);
    }
};

}  // namespace nr
