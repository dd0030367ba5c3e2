#pragma once

namespace nr {

// Registers the animation components (Animator, Animation) for scene data. Call once at start-up.
void RegisterAnimTypes();

}  // namespace nr
