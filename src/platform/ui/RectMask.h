#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Clips everything below this element to its rectangle (as seen on the window, so rotated
// masks clip to their bounding box). Pointers outside it miss the clipped elements too.
class RectMask : public Component {
    NR_COMPONENT(RectMask, Component);
};

}  // namespace nr
