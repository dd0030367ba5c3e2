#include "bike/Bar.h"

namespace nr {

void Bar::Reflect(TypeBuilder<Bar>&) {}

}  // namespace nr
