/*
 * Works out how many window pixels one reference unit takes and, from that, the canvas size in
 * units. Both are computed afresh from Screen on each call, so a resized window needs no update
 * step. The hierarchy queries walk up the parents.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/render/Screen.h"

namespace nr {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    EnumNames<CanvasScaleMode>::Set({{"ScaleWithScreenSize", 0}, {"ConstantPixelSize", 1}});
    EnumNames<ScreenMatchMode>::Set({{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("scaleMode", &Canvas::scaleMode);
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("screenMatchMode", &Canvas::screenMatchMode);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("constantScaleFactor", &Canvas::constantScaleFactor);
}

float Canvas::ComputeScale(Vector2 window, Vector2 reference, float match, ScreenMatchMode mode) {
    // Avoids dividing by zero or taking the logarithm of zero, as with an empty window.
    if (window.x <= 0 || window.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    if (mode == ScreenMatchMode::Expand) return std::fmin(window.x / reference.x, window.y / reference.y);
    if (mode == ScreenMatchMode::Shrink) return std::fmax(window.x / reference.x, window.y / reference.y);
    float m = match < 0 ? 0 : (match > 1 ? 1 : match);
    float logW = std::log2(window.x / reference.x);
    float logH = std::log2(window.y / reference.y);
    // Blending logarithms treats halving and doubling as equal and opposite: ratios of 0.5 and 2
    // with m = 0.5 give -1 and 1, which blend to 0 and so a scale of 1.
    return std::exp2(logW + (logH - logW) * m);
}

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    return ComputeScale({static_cast<float>(Screen::width), static_cast<float>(Screen::height)}, referenceResolution,
                        matchWidthOrHeight, screenMatchMode);
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    // The walk does not stop at the first canvas found, so the last match, the outermost, wins.
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

}  // namespace nr
