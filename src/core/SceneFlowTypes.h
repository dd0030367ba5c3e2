#pragma once

namespace nr {
// Registers the loading overlay and its display components, and the scene-change button.
void RegisterSceneFlowTypes();
}  // namespace nr
