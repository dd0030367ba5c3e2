/*
 * Holds the bike's audio source references and binds each to a text key; nothing here plays or
 * blends a sound.
 */
#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/object/FieldCodecRefs.h"

namespace nr {

// The bike's audio sources: three engine notes blended by engine speed, and one-off sounds.
struct BikeSounds {
    Ref<AudioSource> IdleEngine;
    Ref<AudioSource> LowEngine;
    Ref<AudioSource> HighEngine;
    Ref<AudioSource> lowCrash;
    Ref<AudioSource> nitro;
    Ref<AudioSource> switchGear;
    Ref<AudioSource> PowerUpSound;

    // Keys repeat the member names exactly, mixed casing included. Data that carries a key reaches
    // its source only through that text, so change the two together.
    static void Reflect(StructBuilder<BikeSounds>& b) {
        b.Field("IdleEngine", &BikeSounds::IdleEngine);
        b.Field("LowEngine", &BikeSounds::LowEngine);
        b.Field("HighEngine", &BikeSounds::HighEngine);
        b.Field("lowCrash", &BikeSounds::lowCrash);
        b.Field("nitro", &BikeSounds::nitro);
        b.Field("switchGear", &BikeSounds::switchGear);
        b.Field("PowerUpSound", &BikeSounds::PowerUpSound);
    }
};

}  // namespace nr
