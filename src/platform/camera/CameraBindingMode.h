#pragma once

namespace nr {

// The frame a virtual camera's follow offset and damping are measured in.
enum class CameraBindingMode {
    World,          // world axes: the offset never turns (side views, fixed framings)
    TargetHeading,  // the target's heading only: turns with the target, horizon stays level
    TargetLocal,    // the target's full rotation: pitches and rolls with it
};

}  // namespace nr
