#pragma once
#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/render/Material.h"

namespace nr {

class Light;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// Scene-wide look: fog, ambient light, the sky material and the sun. Set from scene data by
// RenderEnvironment, or by code at run time (a sky change shows on the next frame).
struct RenderSettings {
    static bool fog;
    static FogMode fogMode;
    static Color fogColor;
    static float fogDensity;        // per metre, exponential modes
    static float fogStartDistance;  // metres, linear mode
    static float fogEndDistance;
    // Ambient light from above and from below, blended by surface direction.
    static Color ambientSkyColor;
    static Color ambientGroundColor;
    static float ambientIntensity;
    // A "Sky" material (gradient) or any material whose colour fills the background; null: the
    // camera's background colour.
    static MaterialPtr skybox;
    // The shadowing directional light; unset: the brightest enabled directional light.
    static Ref<Light> sun;
    // Shadows reach this far from the camera (metres).
    static float shadowDistance;
    // Quality switches (QualitySettings sets them): false turns every shadow, or the bloom of
    // every camera, off.
    static bool shadowsEnabled;
    static bool bloomEnabled;

    static void Reset();
};

}  // namespace nr
