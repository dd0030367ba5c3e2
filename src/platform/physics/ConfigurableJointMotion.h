#pragma once

namespace nr {

// Freedom of one axis of a configurable joint.
enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

}  // namespace nr
