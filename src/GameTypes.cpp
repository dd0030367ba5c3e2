#include "GameTypes.h"

#include "bike/BikeTypes.h"
#include "core/CoreEventTypes.h"
#include "core/SceneFlowTypes.h"

namespace nr {

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // One line per subsystem, base types before the ones built on them.
    RegisterCoreEventTypes();
    RegisterSceneFlowTypes();
    RegisterBikeTypes();
}

}  // namespace nr
