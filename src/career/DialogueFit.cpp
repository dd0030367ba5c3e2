/*
 * Recomputes the dialogue's scale and size from its root canvas on enable and in each LateUpdate.
 */
#include "career/DialogueFit.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace nr {

void DialogueFit::Reflect(TypeBuilder<DialogueFit>& t) { t.Field("area", &DialogueFit::area); }

float DialogueFit::ScaleFor(Vector2 canvas, Vector2 area) {
    if (area.x <= 0.0f || area.y <= 0.0f || canvas.x <= 0.0f || canvas.y <= 0.0f) return 1.0f;
    // The tighter direction wins: 1920x970 units for a 1920x1080 area gives min(1, 1, 0.898) =
    // 0.898.
    return std::min({1.0f, canvas.x / area.x, canvas.y / area.y});
}

void DialogueFit::OnEnable() { Fit(); }

// Every frame: the window may change shape while the dialogue shows.
void DialogueFit::LateUpdate() { Fit(); }

void DialogueFit::Fit() {
    auto* rt = GetComponent<RectTransform>();
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!rt || !canvas) return;
    Vector2 size = canvas->rootCanvas()->size();
    float s = ScaleFor(size, area);
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0.0f, 0.0f};
    // Dividing by the scale cancels it on screen: 970 / 0.898 is about 1080 units high, drawn at
    // 970.
    rt->sizeDelta = {size.x / s, size.y / s};
    Vector3 scale{s, s, 1.0f};
    if (!(transform()->localScale() == scale)) transform()->SetLocalScale(scale);
}

}  // namespace nr
