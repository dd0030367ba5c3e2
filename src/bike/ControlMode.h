#pragma once

namespace nr {

// Where the career bike's inputs come from.
enum class ControlMode : int {
    simple = 1,  // keyboard and virtual axes
    touch = 2,   // on-screen throttle, brake and steering buttons
    tilt = 3,    // on-screen throttle and brake, steering by tilting the device
};

}  // namespace nr
