/*
 * Registers the takeover flag by name; the steering itself happens elsewhere.
 */
#include "bike/SteerAwayAssist.h"

namespace nr {

void SteerAwayAssist::Reflect(TypeBuilder<SteerAwayAssist>& t) {
    t.Field("SteerAwayNow", &SteerAwayAssist::SteerAwayNow);
}

}  // namespace nr
