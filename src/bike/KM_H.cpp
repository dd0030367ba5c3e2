#include "bike/KM_H.h"

namespace nr {

void KM_H::Reflect(TypeBuilder<KM_H>&) {}

}  // namespace nr
