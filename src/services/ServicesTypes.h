#pragma once

namespace nr {
// Registers the component types of the ads, analytics and consent subsystem.
void RegisterServicesTypes();
}  // namespace nr
