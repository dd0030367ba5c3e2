#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// The lip of a kicker, on the open side of its gap: what a rider reads from the sign beside it
// (how far to fly, how far the far side lies below the lip, how steep the lip is, how long the
// far side stays a landing). The level builder places one at every kicker that ends at a gap;
// the object sits on the deck at the lip, facing the riding direction.
class JumpMarker : public Component {
    NR_COMPONENT(JumpMarker, Component) {
        t.Field("gap", &JumpMarker::gap);
        t.Field("drop", &JumpMarker::drop);
        t.Field("lipAngle", &JumpMarker::lipAngle);
        t.Field("landing", &JumpMarker::landing);
        t.Field("flip", &JumpMarker::flip);
    }

public:
    float gap = 0;       // m of open air from the lip to the far side
    float drop = 0;      // m the far side lies below the lip
    float lipAngle = 0;  // degrees the lip points up
    float landing = 0;   // m of the far side that is a landing (the piece after the gap)
    bool flip = false;   // a flip trigger on the kicker takes the bike over the gap
};

}  // namespace nr
