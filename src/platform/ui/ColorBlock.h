#pragma once
#include "platform/math/Color.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

// The colours a control's target graphic takes in each state (multiplying its own colour), and
// how long the change takes (real seconds).
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.92f, 0.92f, 0.92f, 1};
    Color pressedColor{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.55f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.08f;

    static void Reflect(StructBuilder<ColorBlock>& b) {
        b.Field("normalColor", &ColorBlock::normalColor);
        b.Field("highlightedColor", &ColorBlock::highlightedColor);
        b.Field("pressedColor", &ColorBlock::pressedColor);
        b.Field("disabledColor", &ColorBlock::disabledColor);
        b.Field("colorMultiplier", &ColorBlock::colorMultiplier);
        b.Field("fadeDuration", &ColorBlock::fadeDuration);
    }
};

}  // namespace nr
