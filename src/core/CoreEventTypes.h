#pragma once

namespace nr {
// Registers the event-channel and value-asset types and their listener components.
void RegisterCoreEventTypes();
}  // namespace nr
