#pragma once

namespace nr {

// How a 3D sound fades with distance: Logarithmic (inverse distance, loud close by) or Linear
// (full at minDistance, silent at maxDistance).
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };

}  // namespace nr
