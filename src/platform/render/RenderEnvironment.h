#pragma once
#include "platform/object/TypeRegistry.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace nr {

// A scene's fog, ambient light, sky and sun as data; copied into RenderSettings when enabled.
class RenderEnvironment : public Component {
    NR_COMPONENT(RenderEnvironment, Component);

public:
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.75f, 0.85f, 0.95f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Color ambientSkyColor{0.46f, 0.5f, 0.56f, 1};
    Color ambientGroundColor{0.32f, 0.3f, 0.28f, 1};
    float ambientIntensity = 1;
    MaterialPtr skybox;
    Ref<Light> sun;
    float shadowDistance = 80;

    // Copies the fields into RenderSettings.
    void Apply();
    void OnEnable() override { Apply(); }
};

}  // namespace nr
