#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Fades and locks a whole part of a canvas: its alpha multiplies every element below it, and
// with interactable or blocksRaycasts off the controls below take no pointers (with
// blocksRaycasts off they also let pointers through to what lies underneath).
class CanvasGroup : public Component {
    NR_COMPONENT(CanvasGroup, Component);

public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the effect of groups above this one.
    bool ignoreParentGroups = false;
};

}  // namespace nr
