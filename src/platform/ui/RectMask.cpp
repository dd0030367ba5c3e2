/*
 * Registers a component that has no fields to reflect.
 */
#include "platform/ui/RectMask.h"

namespace nr {

void RectMask::Reflect(TypeBuilder<RectMask>&) {}

}  // namespace nr
