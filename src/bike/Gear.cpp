#include "bike/Gear.h"

namespace nr {

void Gear::Reflect(TypeBuilder<Gear>&) {}

}  // namespace nr
