#include "bike/Needle.h"

namespace nr {

void Needle::Reflect(TypeBuilder<Needle>&) {}

}  // namespace nr
