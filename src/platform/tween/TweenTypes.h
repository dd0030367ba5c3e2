#pragma once

namespace nr {

// Registers the authored tween components (TweenAnimation, TweenPath, TweenVisualManager) and the names
// of easing curves, loop types and rotate modes for scene data. Call once at start-up.
void RegisterTweenTypes();

}  // namespace nr
