#pragma once

namespace nr {
// Registers the career mode's component types.
void RegisterCareerTypes();
}  // namespace nr
