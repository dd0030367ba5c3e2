/*
 * Fills the enum name maps for KeyCode and TouchPhase.
 */
#include "platform/input/InputTypes.h"

#include "platform/input/KeyCode.h"
#include "platform/input/KeyNames.h"
#include "platform/input/TouchPhase.h"
#include "platform/object/FieldCodec.h"

namespace nr {

void RegisterInputTypes() {
    auto& keys = EnumNames<KeyCode>::Map();
    keys.clear();
    for (int i = 0; i < kKeyCodeCount; ++i) keys[KeyNames::EnumName(static_cast<KeyCode>(i))] = i;
    // These numbers must follow the declaration order of TouchPhase, from Began at 0 to Canceled
    // at 4.
    EnumNames<TouchPhase>::Set({{"Began", 0}, {"Moved", 1}, {"Stationary", 2}, {"Ended", 3}, {"Canceled", 4}});
}

}  // namespace nr
