/*
 * Fills the roll-off mode's name table, then adds the two audio component types to the shared
 * registry.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

namespace nr {

void RegisterAudioTypes() {
    EnumNames<AudioRolloffMode>::Set({{"Logarithmic", 0}, {"Linear", 1}});
    TypeRegistry::Get().Add<AudioSource>();
    TypeRegistry::Get().Add<AudioListener>();
}

}  // namespace nr
