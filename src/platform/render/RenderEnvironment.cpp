/*
 * Lets a scene carry its own fog, ambient light, sky, sun and shadow distance, and makes them
 * current by copying them into the static RenderSettings. The copy runs in OnEnable or on an
 * explicit Apply call, so a field changed later has no effect until Apply runs again. When several
 * components are applied, the last one wins.
 */
#include "platform/render/RenderEnvironment.h"

#include "platform/render/RenderCodecs.h"

namespace nr {

void RenderEnvironment::Reflect(TypeBuilder<RenderEnvironment>& t) {
    // The numbers repeat the FogMode enumerators, so both lists must change together.
    EnumNames<FogMode>::Set({{"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3}});
    t.Field("fog", &RenderEnvironment::fog);
    t.Field("fogMode", &RenderEnvironment::fogMode);
    t.Field("fogColor", &RenderEnvironment::fogColor);
    t.Field("fogDensity", &RenderEnvironment::fogDensity);
    t.Field("fogStartDistance", &RenderEnvironment::fogStartDistance);
    t.Field("fogEndDistance", &RenderEnvironment::fogEndDistance);
    t.Field("ambientSkyColor", &RenderEnvironment::ambientSkyColor);
    t.Field("ambientGroundColor", &RenderEnvironment::ambientGroundColor);
    t.Field("ambientIntensity", &RenderEnvironment::ambientIntensity);
    t.Field("skybox", &RenderEnvironment::skybox);
    t.Field("sun", &RenderEnvironment::sun);
    t.Field("shadowDistance", &RenderEnvironment::shadowDistance);
    t.Method("Apply", &RenderEnvironment::Apply);
}

void RenderEnvironment::Apply() {
    // Leaves shadowsEnabled and bloomEnabled alone, so enabling a scene's environment does not
    // override the quality switches.
    RenderSettings::fog = fog;
    RenderSettings::fogMode = fogMode;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    RenderSettings::ambientSkyColor = ambientSkyColor;
    RenderSettings::ambientGroundColor = ambientGroundColor;
    RenderSettings::ambientIntensity = ambientIntensity;
    RenderSettings::skybox = skybox;
    RenderSettings::sun = sun;
    RenderSettings::shadowDistance = shadowDistance;
}

}  // namespace nr
