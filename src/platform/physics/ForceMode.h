#pragma once

namespace nr {

// How AddForce and AddTorque interpret their vector: a continuous force (N, N·m) or acceleration
// (m/s², rad/s²) over the next fixed step, or an instant impulse (N·s) or velocity change (m/s, rad/s).
enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

}  // namespace nr
