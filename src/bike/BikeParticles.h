/*
 * Groups the references to a bike's effect objects and registers them as fields; it holds no
 * playback logic of its own.
 */
#pragma once
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/TemplateRef.h"
#include "platform/render/ParticleSystem.h"

namespace nr {

// The bike's effects: wheel dust and skid template, nitro exhaust, power-up sparks.
struct BikeParticles {
    TemplateRef brakeParticleTemplate;  // optional
    Ref<ParticleSystem> shiftParticle1;
    Ref<ParticleSystem> shiftParticle2;
    Ref<GameObject> BikeElectricShockParticle1;
    Ref<GameObject> BikeElectricShockParticle2;

    // The registered names are plain strings, separate from the C++ members: renaming a member
    // leaves its string unchanged, and a new member stays unregistered until it gets a line here.
    static void Reflect(StructBuilder<BikeParticles>& b) {
        b.Field("brakeParticleTemplate", &BikeParticles::brakeParticleTemplate);
        b.Field("shiftParticle1", &BikeParticles::shiftParticle1);
        b.Field("shiftParticle2", &BikeParticles::shiftParticle2);
        b.Field("BikeElectricShockParticle1", &BikeParticles::BikeElectricShockParticle1);
        b.Field("BikeElectricShockParticle2", &BikeParticles::BikeElectricShockParticle2);
    }
};

}  // namespace nr
