#pragma once

namespace nr {

// Registers the endless highway's component types.
void RegisterHighwayTypes();

}  // namespace nr
