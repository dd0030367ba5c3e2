#pragma once
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"

namespace nr {

// The visual wheels and the visual axles that carry them.
struct ConnectWheel {
    Ref<GameObject> wheelFront;
    Ref<GameObject> wheelBack;
    Ref<GameObject> AxleFront;
    Ref<GameObject> AxleBack;

    static void Reflect(StructBuilder<ConnectWheel>& b) {
        b.Field("wheelFront", &ConnectWheel::wheelFront);
        b.Field("wheelBack", &ConnectWheel::wheelBack);
        b.Field("AxleFront", &ConnectWheel::AxleFront);
        b.Field("AxleBack", &ConnectWheel::AxleBack);
    }
};

}  // namespace nr
