#pragma once

namespace nr {

// Per-axis freezes of a rigid body. Position freezes act along the world axes; rotation freezes
// act about the body's own (local) axes, so a bike that locks Z never rolls whatever its heading.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & 126);
}
inline RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a | b; }
inline RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a & b; }
// True when any flag of `flags` is set in `c`.
constexpr bool HasAny(RigidbodyConstraints c, RigidbodyConstraints flags) {
    return (c & flags) != RigidbodyConstraints::None;
}

}  // namespace nr
