/*
 * Offers the intro cut-scene a set of operations by name and passes its end on to the game
 * controller. The effect calls act at once and pass over references that are unset. Both ways out
 * record that the cut-scene has been seen; the natural end reaches the controller's
 * DisableCinematics through a delayed call, the skip calls it directly.
 */
#include "highway/InfiniteCutSceneControl.h"

#include "core/PlayerPrefsManager.h"
#include "highway/InfiniteModeGameController.h"
#include "platform/object/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessing.h"

namespace nr {

void InfiniteCutSceneControl::Reflect(TypeBuilder<InfiniteCutSceneControl>& t) {
    t.Field("SmokeParticle", &InfiniteCutSceneControl::SmokeParticle);
    t.Field("SmokeParticle2", &InfiniteCutSceneControl::SmokeParticle2);
    t.Field("MPPSingleton", &InfiniteCutSceneControl::MPPSingleton);
    t.Method("ActivateSlowMotion", &InfiniteCutSceneControl::ActivateSlowMotion);
    t.Method("DeactivateSlowMotion", &InfiniteCutSceneControl::DeactivateSlowMotion);
    t.Method("PlaySmoke", &InfiniteCutSceneControl::PlaySmoke);
    t.Method("StopSmoke", &InfiniteCutSceneControl::StopSmoke);
    t.Method("EnablePostProcessing", &InfiniteCutSceneControl::EnablePostProcessing);
    t.Method("EndCutsceneCinematics", &InfiniteCutSceneControl::EndCutsceneCinematics);
    t.Method("SkipCutSceneCinematics", &InfiniteCutSceneControl::SkipCutSceneCinematics);
}

// The time scale is global: the whole game runs at a tenth of its speed until something sets it
// back.
void InfiniteCutSceneControl::ActivateSlowMotion() { Time::timeScale = 0.1f; }
void InfiniteCutSceneControl::DeactivateSlowMotion() { Time::timeScale = 1.0f; }

void InfiniteCutSceneControl::PlaySmoke() {
    if (ParticleSystem* p = SmokeParticle) p->Play();
    if (ParticleSystem* p = SmokeParticle2) p->Play();
}

void InfiniteCutSceneControl::StopSmoke() {
    if (ParticleSystem* p = SmokeParticle) p->Stop();
    if (ParticleSystem* p = SmokeParticle2) p->Stop();
}

void InfiniteCutSceneControl::EnablePostProcessing() {
    if (PostProcessing* p = MPPSingleton) p->enabled = true;
}

void InfiniteCutSceneControl::EndCutsceneCinematics() {
    if (InfiniteModeGameController* c = InfiniteModeGameController::Instance) c->InitiateLevelAfterCutScene();
    // Stored even when there is no controller; the controller's Awake reads it to decide whether
    // the skip button shows.
    PlayerPrefsManager::SetSkipInfiniteModeCutScene(true);
}

void InfiniteCutSceneControl::SkipCutSceneCinematics() {
    if (InfiniteModeGameController* c = InfiniteModeGameController::Instance) c->DisableCinematics();
    PlayerPrefsManager::SetSkipInfiniteModeCutScene(true);
    // The skip can come in the middle of the slow motion, and the moment that would end it may not
    // be reached once the cut-scene is hidden.
    Time::timeScale = 1.0f;
}

}  // namespace nr
