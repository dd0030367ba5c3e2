#pragma once

namespace nr {

// The analog controls of a game controller, as SDL's controller mapping names them. Sticks read
// -1..1 with +x right and +y DOWN (as SDL reports them); triggers read 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

}  // namespace nr
