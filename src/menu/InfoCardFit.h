#pragma once

#include "platform/object/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace nr {

// Keeps an info card (the garage's bike card, the rider picker's card) as tall as what it
// shows: while its bottom row (the price of a bike or rider not yet owned) is switched off,
// the card is `rowHeight` shorter, its top staying where it is (the card's pivot is at its top).
class InfoCardFit : public Component {
    NR_COMPONENT(InfoCardFit, Component);

public:
    Ref<GameObject> row;      // the row that comes and goes
    float rowHeight = 0.0f;   // reference units the card loses without it
    float fullHeight = 0.0f;  // the card's height with the row; 0: the height it starts with

    void Start() override;
    void LateUpdate() override;
};

}  // namespace nr
