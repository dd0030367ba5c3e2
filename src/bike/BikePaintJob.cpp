/*
 * Gives a bike its own copy of the paint material and colours that copy, so bikes sharing the
 * source material stay independent.
 */
#include "bike/BikePaintJob.h"

#include <algorithm>

#include "core/PlayerPrefsManager.h"
#include "platform/object/GameObject.h"
#include "platform/render/Renderer.h"

namespace nr {

void BikePaintJob::Reflect(TypeBuilder<BikePaintJob>& t) {
    t.Field("paintMaterialName", &BikePaintJob::paintMaterialName);
    t.Field("paints", &BikePaintJob::paints);
    t.Field("applyStoredColor", &BikePaintJob::applyStoredColor);
}

MaterialPtr BikePaintJob::paint() {
    if (made_) return paint_;
    // Set before the search, so a bike with no matching part is not searched again on each call.
    made_ = true;
    for (Renderer* r : GetComponentsInChildren<Renderer>(true)) {
        for (MaterialPtr& m : r->materials) {
            if (!m || m->name != paintMaterialName) continue;
            // The first match is copied, and later matches share that copy, so one SetColor
            // repaints them all.
            if (!paint_) paint_ = std::make_shared<Material>(*m);
            m = paint_;
        }
    }
    return paint_;
}

void BikePaintJob::Apply(const Color& c) {
    MaterialPtr m = paint();
    if (!m) return;
    m->SetColor("_Color", c);
    float v = std::max({c.r, c.g, c.b});
    // Dividing by the largest channel turns (0.5, 0.25, 0) into (1, 0.5, 0). Black would divide by
    // zero, so it gets white.
    m->SetColor("_CandyColor", v > 0 ? Color(c.r / v, c.g / v, c.b / v, c.a) : Color(1, 1, 1, c.a));
}

void BikePaintJob::Start() {
    paint();
    int index = PlayerPrefsManager::GetCurrentBikeColor();
    if (applyStoredColor && index >= 0 && index < static_cast<int>(paints.size()))
        Apply(paints[static_cast<size_t>(index)]);
}

}  // namespace nr
