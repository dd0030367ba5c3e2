/*
 * Exposes the glider's two input axes to data by name.
 */
#include "bike/GliderInput.h"

namespace nr {

void GliderInput::Reflect(TypeBuilder<GliderInput>& t) {
    t.Field("horizontalInput", &GliderInput::horizontalInput);
    t.Field("verticalInput", &GliderInput::verticalInput);
}

}  // namespace nr
