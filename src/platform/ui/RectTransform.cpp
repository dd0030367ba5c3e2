/*
 * Converts a UI rectangle between its stored anchor form and sizes, corner offsets, window corners
 * and local points. Queries that depend on placement ask UiLayout::Resolve for a Frame on each
 * call and fall back when it fails. The offset and size setters only rewrite stored fields and
 * leave the placing to a later resolve.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/ui/UiLayout.h"

namespace nr {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
    t.Method("Stretch", &RectTransform::Stretch);
}

// Without a layout, the default pivot of 0.5 and sizeDelta of 100 give a square from -50 to 50.
Rect RectTransform::rect() const {
    UiLayout::Frame f;
    if (UiLayout::Resolve(transform(), f)) return f.rect;
    // Outside any canvas the anchors span nothing.
    return Rect(-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y);
}

Vector2 RectTransform::size() const {
    Rect r = rect();
    return {r.width, r.height};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    anchoredPosition = p;
    UiLayout::Frame f;
    // Called for its effect of placing the transform; the frame is dropped.
    UiLayout::Resolve(transform(), f);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Vector2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Taking d off the size and moving the pivot by its share keeps offsetMax still: with pivot
    // 0.5 and offsets -40 and 60, setting the minimum to -20 gives size 80 and position 20, so the
    // maximum stays 60.
    Vector2 d = v - offsetMin();
    sizeDelta -= d;
    anchoredPosition += Vector2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 v) {
    // The mirror case: offsetMin stays still.
    Vector2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += Vector2{d.x * pivot.x, d.y * pivot.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float sizeValue) {
    UiLayout::Frame f;
    float parentSize = 0;
    // A missing or unresolved parent counts as size 0.
    if (Transform* p = transform()->parent(); p && UiLayout::Resolve(p, f))
        parentSize = axis == 0 ? f.rect.width : f.rect.height;
    // Anchors 0 to 1 under a parent 300 wide turn a requested 200 into a sizeDelta of -100.
    float span = axis == 0 ? (anchorMax.x - anchorMin.x) : (anchorMax.y - anchorMin.y);
    (axis == 0 ? sizeDelta.x : sizeDelta.y) = sizeValue - span * parentSize;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
    UiLayout::Frame f;
    if (!UiLayout::Resolve(transform(), f)) {
        for (int i = 0; i < 4; ++i) out[i] = {};
        return;
    }
    const Rect& r = f.rect;
    out[0] = UiLayout::ToScreen(f, {r.x, r.y});
    out[1] = UiLayout::ToScreen(f, {r.x, r.yMax()});
    out[2] = UiLayout::ToScreen(f, {r.xMax(), r.yMax()});
    out[3] = UiLayout::ToScreen(f, {r.xMax(), r.y});
}

Rect RectTransform::screenRect() const {
    Vector2 c[4];
    GetScreenCorners(c);
    return Rect::Around(c);
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const {
    UiLayout::Frame f;
    if (!UiLayout::Resolve(transform(), f)) return false;
    return UiLayout::ToLocal(f, screenPoint, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    UiLayout::Frame f;
    Vector2 l;
    // Tested in local units, so a rotated element is hit by its own shape and not by its
    // screenRect.
    if (!UiLayout::Resolve(transform(), f) || !UiLayout::ToLocal(f, screenPoint, l)) return false;
    return f.rect.Contains(l);
}

}  // namespace nr
