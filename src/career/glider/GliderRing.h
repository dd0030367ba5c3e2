#pragma once
#include <vector>

#include "platform/object/FieldCodecRefs.h"

namespace nr {

// A ring of a glider course. Flying through it lights it up with a chime and makes it the
// place a glider that falls is put back.
class GliderRing : public Component {
    NR_COMPONENT(GliderRing, Component);

public:
    int order = 0;             // place in the course, from 1
    Ref<GameObject> idleLook;  // shown until passed
    Ref<GameObject> passedLook;
    Ref<GameObject> chime;  // switched on when passed (plays on awake)
    bool passed = false;

    // Rings of the open course not yet flown through, in course order.
    static std::vector<GliderRing*> Ahead();

    void OnTriggerEnter(Collider* other) override;
};

}  // namespace nr
