#pragma once

namespace nr {

// How a rotation tween turns: the shortest way to the end rotation (Fast), through every degree
// of the Euler angles even beyond 360 (FastBeyond360), or by adding the angles about the world's
// or the object's own axes.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

}  // namespace nr
