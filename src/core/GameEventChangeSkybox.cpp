/*
 * Puts its material, whatever it holds, into the global render settings, then runs the base
 * response, which can log.
 */
#include "core/GameEventChangeSkybox.h"

#include "platform/render/RenderCodecs.h"
#include "platform/render/RenderSettings.h"

namespace nr {

void GameEventChangeSkybox::Reflect(TypeBuilder<GameEventChangeSkybox>& t) {
    t.Field("skyMat", &GameEventChangeSkybox::skyMat);
}

void GameEventChangeSkybox::OnEventRaised() {
    RenderSettings::skybox = skyMat;
    GameEventListenerMB::OnEventRaised();
}

}  // namespace nr
