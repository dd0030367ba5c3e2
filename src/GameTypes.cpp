#include "GameTypes.h"

#include "bike/BikeTypes.h"
#include "career/CareerTypes.h"
#include "career/track/CareerTrackTypes.h"
#include "core/CoreEventTypes.h"
#include "core/SceneFlowTypes.h"
#include "highway/HighwayTypes.h"
#include "menu/MenuTypes.h"
#include "services/ServicesTypes.h"

namespace nr {

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // One line per subsystem, base types before the ones built on them.
    RegisterCoreEventTypes();
    RegisterSceneFlowTypes();
    RegisterServicesTypes();
    RegisterBikeTypes();
    RegisterCareerTypes();
    RegisterCareerTrackTypes();
    RegisterHighwayTypes();
    RegisterMenuTypes();
}

}  // namespace nr
