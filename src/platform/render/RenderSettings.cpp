/*
 * Holds the scene-wide look as static values that RenderSystem::BuildView reads again for each
 * camera, and puts the starting values back in Reset. The defaults are written out both in the
 * definitions and in Reset, and RenderEnvironment repeats those it covers, so a changed default
 * has to be changed in each place.
 */
#include "platform/render/RenderSettings.h"

#include "platform/object/StaticReset.h"
#include "platform/render/Light.h"

namespace nr {

bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
Color RenderSettings::fogColor{0.75f, 0.85f, 0.95f, 1};
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0;
float RenderSettings::fogEndDistance = 300;
Color RenderSettings::ambientSkyColor{0.46f, 0.5f, 0.56f, 1};
Color RenderSettings::ambientGroundColor{0.32f, 0.3f, 0.28f, 1};
float RenderSettings::ambientIntensity = 1;
MaterialPtr RenderSettings::skybox;
Ref<Light> RenderSettings::sun;
float RenderSettings::shadowDistance = 80;
bool RenderSettings::shadowsEnabled = true;
bool RenderSettings::bloomEnabled = true;

void RenderSettings::Reset() {
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = {0.75f, 0.85f, 0.95f, 1};
    fogDensity = 0.01f;
    fogStartDistance = 0;
    fogEndDistance = 300;
    ambientSkyColor = {0.46f, 0.5f, 0.56f, 1};
    ambientGroundColor = {0.32f, 0.3f, 0.28f, 1};
    ambientIntensity = 1;
    // Gives up this holder's share of the sky material; with the sun unset too, BuildView searches
    // for the brightest directional light.
    skybox.reset();
    sun.reset();
    shadowDistance = 80;
    shadowsEnabled = true;
    bloomEnabled = true;
}

NR_STATIC_RESET(RenderSettings, { RenderSettings::Reset(); });

}  // namespace nr
