/*
 * Recomputes the element's anchors, pivot, size and position from the screen's insets in Awake and
 * on every Update, so a changed inset or canvas scale needs no signal.
 */
#include "platform/ui/SafeArea.h"

#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace nr {

void SafeArea::Reflect(TypeBuilder<SafeArea>& t) { t.Field("margin", &SafeArea::margin); }

void SafeArea::Awake() { Fit(); }

void SafeArea::Update() { Fit(); }

void SafeArea::Fit() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Canvas* canvas = nullptr;
    for (Transform* t = transform(); t && !canvas; t = t->parent()) canvas = t->gameObject()->GetComponent<Canvas>();
    float scale = canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f;
    // Keeps the divisions below away from zero.
    if (scale <= 0) scale = 1.0f;
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {1.0f, 1.0f};
    rt->pivot = {0.5f, 0.5f};
    float l = Screen::safeLeft / scale + margin, r = Screen::safeRight / scale + margin;
    float b = Screen::safeBottom / scale + margin, t = Screen::safeTop / scale + margin;
    // With scale 1, no margin and only a left inset of 40, the width shrinks by 40 and the centre
    // moves right by 20.
    rt->sizeDelta = {-(l + r), -(b + t)};
    rt->anchoredPosition = {0.5f * (l - r), 0.5f * (b - t)};
}

}  // namespace nr
