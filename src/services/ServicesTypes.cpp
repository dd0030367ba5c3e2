#include "services/ServicesTypes.h"

#include "platform/object/TypeRegistry.h"
#include "services/PPMAdCaller.h"

namespace nr {

void RegisterServicesTypes() { TypeRegistry::Get().Add<PPMAdCaller>(); }

}  // namespace nr
