/*
 * Adds the subsystem's three component classes to the registry that TypeRegistry::Get returns,
 * with one Add call for each.
 */
#include "services/ServicesTypes.h"

#include "platform/object/TypeRegistry.h"
#include "services/AdStandInScreen.h"
#include "services/AdsCallerManager.h"
#include "services/PPMAdCaller.h"

namespace nr {

void RegisterServicesTypes() {
    TypeRegistry::Get().Add<PPMAdCaller>();
    TypeRegistry::Get().Add<AdsCallerManager>();
    TypeRegistry::Get().Add<AdStandInScreen>();
}

}  // namespace nr
