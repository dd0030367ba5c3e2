#pragma once

namespace nr {

// Registers AudioSource and AudioListener (and the roll-off mode names). Call once at start-up.
void RegisterAudioTypes();

}  // namespace nr
