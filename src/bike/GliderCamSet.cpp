/*
 * Exposes a glider's three camera anchors to data by name; no logic.
 */
#include "bike/GliderCamSet.h"

namespace nr {

void GliderCamSet::Reflect(TypeBuilder<GliderCamSet>& t) {
    t.Field("View1", &GliderCamSet::View1);
    t.Field("View2", &GliderCamSet::View2);
    t.Field("View3", &GliderCamSet::View3);
}

}  // namespace nr
