/*
 * Sets the card's height each frame from whether its bottom row is on.
 */
#include "menu/InfoCardFit.h"

#include "platform/object/GameObject.h"

namespace nr {

void InfoCardFit::Reflect(TypeBuilder<InfoCardFit>& t) {
    t.Field("row", &InfoCardFit::row);
    t.Field("rowHeight", &InfoCardFit::rowHeight);
    t.Field("fullHeight", &InfoCardFit::fullHeight);
}

void InfoCardFit::Start() {
    if (fullHeight <= 0.0f)
        if (auto* rt = GetComponent<RectTransform>()) fullHeight = rt->sizeDelta.y;
}

void InfoCardFit::LateUpdate() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || fullHeight <= 0.0f) return;
    GameObject* r = row;
    // Worked out from fullHeight, not the current height, so repeated frames do not keep shrinking
    // it: 400 with a 60 row gives 340.
    float height = r && r->activeSelf() ? fullHeight : fullHeight - rowHeight;
    rt->sizeDelta.y = height;
}

}  // namespace nr
