#pragma once
#include "platform/object/FieldCodecRefs.h"

namespace nr {

// The two bodies of a career player: the motorbike and the glider it can turn into.
class BikeGliderPair : public Component {
    NR_COMPONENT(BikeGliderPair, Component) {
        t.Field("bike", &BikeGliderPair::bike);
        t.Field("glider", &BikeGliderPair::glider);
    }

public:
    Ref<GameObject> bike;
    Ref<GameObject> glider;
};

}  // namespace nr
