#pragma once
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"

namespace nr {

class ParticleSystem;
class PostProcessing;

// The operations the highway's intro cut-scene calls at its keyed moments (and its skip
// button): slow motion, the burn-out smoke, the post effects, and the hand-over to the ride.
class InfiniteCutSceneControl : public Component {
    NR_COMPONENT(InfiniteCutSceneControl, Component);

public:
    Ref<ParticleSystem> SmokeParticle;
    Ref<ParticleSystem> SmokeParticle2;
    Ref<PostProcessing> MPPSingleton;

    void ActivateSlowMotion();
    void DeactivateSlowMotion();
    void PlaySmoke();
    void StopSmoke();
    void EnablePostProcessing();
    // The cut-scene ran to its end: the ride begins 2 s later; later visits offer the skip.
    void EndCutsceneCinematics();
    // The skip button: the ride begins at once at normal speed.
    void SkipCutSceneCinematics();
};

}  // namespace nr
