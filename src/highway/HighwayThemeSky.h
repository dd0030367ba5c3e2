#pragma once
#include <vector>

#include "highway/InfinteModeTracksType.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"
#include "platform/render/Material.h"

namespace nr {

class Light;
class ProceduralRoadGenerator;

// The sky, fog, ambient light and sun of each scenery theme, blended towards the theme of the
// road under the rider (a transition piece switches at its tunnel's middle, where the sky can
// hardly be seen).
class HighwayThemeSky : public Component {
    NR_COMPONENT(HighwayThemeSky, Component);

public:
    // What one theme looks like.
    struct Look {
        Color top, horizon, bottom;
        float exponent = 0.6f;
        float sunSize = 2.5f;  // degrees
        Color fog;
        float fogDensity = 0.01f;  // per metre, squared exponential
        Color ambientSky, ambientGround;
        float ambientIntensity = 1.0f;
        Color sunColor;
        float sunIntensity = 1.0f;
        Vector3 sunAngles;  // Euler degrees of the sun's light
    };

    Ref<ProceduralRoadGenerator> Generator;
    Ref<GameObject> Rider;  // the bike; the endless camera's target when empty
    Ref<Light> Sun;
    float blendRate = 1.5f;  // per second of real time

    // The look of a theme.
    static Look LookOf(InfinteModeTracksType theme);
    // The theme of the road under the rider.
    InfinteModeTracksType ThemeUnderRider() const;
    InfinteModeTracksType shownTheme() const { return shown_; }

    void Start() override;
    void LateUpdate() override;

private:
    void Apply(const Look& look);
    MaterialPtr sky_;
    Look current_;
    InfinteModeTracksType shown_ = InfinteModeTracksType::Desert;
};

}  // namespace nr
