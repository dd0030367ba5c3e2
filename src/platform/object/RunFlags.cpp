/*
 * Defines the two start-up flags, both off until other code sets them.
 */
#include "platform/object/RunFlags.h"

namespace nr {
bool RunFlags::headless = false;
bool RunFlags::autopilot = false;
}  // namespace nr
