/*
 * Keeps the sky, fog, ambient light and sun in step with the scenery under the rider. Start takes
 * the look of the current theme whole and builds the sky material from it. After that each
 * LateUpdate looks the theme up again, moves the values of `current_` part of the way to that
 * theme's look, and has Apply write them to the material, the global render settings and the sun.
 * Because the blended state lives in `current_`, a theme change in mid-blend carries on from what
 * is on screen and does not jump.
 */
#include "highway/HighwayThemeSky.h"

#include <cmath>

#include "bike/BikeCameraInifiniteMode.h"
#include "highway/HighwaySegmentDressing.h"
#include "highway/ProceduralRoadGenerator.h"
#include "platform/object/Time.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace nr {

namespace {
// Blends the components as plain numbers, with no wrap at 360°. That suits the sun's angles
// because the looks below keep them between 0 and 120 degrees.
Vector3 LerpV(const Vector3& a, const Vector3& b, float k) { return a + (b - a) * k; }
float LerpF(float a, float b, float k) { return a + (b - a) * k; }
}  // namespace

void HighwayThemeSky::Reflect(TypeBuilder<HighwayThemeSky>& t) {
    t.Field("Generator", &HighwayThemeSky::Generator);
    t.Field("Rider", &HighwayThemeSky::Rider);
    t.Field("Sun", &HighwayThemeSky::Sun);
    t.Field("blendRate", &HighwayThemeSky::blendRate);
}

// Each case sets every field of Look. A field added to the struct needs a value in all three
// cases, a blend line in LateUpdate and a line in Apply, or it will not follow the theme. Desert
// and Snow both land in the default case.
HighwayThemeSky::Look HighwayThemeSky::LookOf(InfinteModeTracksType theme) {
    Look l;
    switch (theme) {
        case InfinteModeTracksType::Forest:  // the coast at sunset; the sun low ahead
            l.top = Color::FromHex(0x2B3A8C);
            l.horizon = Color::FromHex(0xFF9E5E);
            l.bottom = Color::FromHex(0xF2B982);
            l.exponent = 0.45f;
            l.sunSize = 4.0f;
            l.fog = Color::FromHex(0xF2A57A);
            l.fogDensity = 0.0105f;
            l.ambientSky = Color::FromHex(0x8E86C8);
            l.ambientGround = Color::FromHex(0x7A5A48);
            l.ambientIntensity = 0.95f;
            l.sunColor = Color::FromHex(0xFFB070);
            l.sunIntensity = 1.15f;
            // Just over the horizon ahead, a little left of the road: the sunset's disc then sits
            // in the clear sky under the score panel (14° up, it was behind the panel).
            l.sunAngles = {6.0f, 80.0f, 0.0f};
            break;
        case InfinteModeTracksType::City:  // night: a dim moon, the street lights do the rest
            l.top = Color::FromHex(0x050920);
            l.horizon = Color::FromHex(0x3A2C6B);
            l.bottom = Color::FromHex(0x151530);
            l.exponent = 0.5f;
            l.sunSize = 1.5f;
            l.fog = Color::FromHex(0x2C2552);
            l.fogDensity = 0.0115f;
            l.ambientSky = Color::FromHex(0x4A5490);
            l.ambientGround = Color::FromHex(0x2A2A40);
            l.ambientIntensity = 0.75f;
            l.sunColor = Color::FromHex(0xA8B8FF);
            l.sunIntensity = 0.35f;
            l.sunAngles = {35.0f, 120.0f, 0.0f};
            break;
        default:  // desert afternoon
            l.top = Color::FromHex(0x2F7FE0);
            l.horizon = Color::FromHex(0xF6E0B5);
            l.bottom = Color::FromHex(0xE2BD86);
            l.exponent = 0.55f;
            l.sunSize = 2.5f;
            l.fog = Color::FromHex(0xEED9B0);
            l.fogDensity = 0.0100f;
            l.ambientSky = Color::FromHex(0x9CB6D8);
            l.ambientGround = Color::FromHex(0xB08A5A);
            l.ambientIntensity = 1.0f;
            l.sunColor = Color::FromHex(0xFFF0D6);
            l.sunIntensity = 1.2f;
            l.sunAngles = {50.0f, 40.0f, 0.0f};
            break;
    }
    return l;
}

// Asks the dressing of the generator's current road object which theme holds at the rider's
// distance along it. The road runs along -X, so the distance is segment X minus rider X: a segment
// at -300 and a rider at -340 give 40 m. Without a rider the distance is 0. Without a generator,
// road object or dressing the last theme is kept, so a missing segment does not flip the sky.
InfinteModeTracksType HighwayThemeSky::ThemeUnderRider() const {
    GameObject* rider = Rider;
    if (!rider)
        if (BikeCameraInifiniteMode* cam = BikeCameraInifiniteMode::Instance) rider = cam->target;
    GameObject* seg = Generator ? Generator->CurrentRoadObject.get() : nullptr;
    auto* d = seg ? seg->GetComponentInChildren<HighwaySegmentDressing>(true) : nullptr;
    if (!d) return shown_;
    float along = rider ? seg->transform()->position().x - rider->transform()->position().x : 0.0f;
    return d->ThemeAt(along);
}

void HighwayThemeSky::Start() {
    // If there is no road yet, `shown_` still has its initial Desert, and the ride opens with that
    // look and blends away from it later.
    shown_ = ThemeUnderRider();
    current_ = LookOf(shown_);
    sky_ = Material::MakeGradientSky(current_.top, current_.horizon, current_.bottom, current_.exponent);
    Apply(current_);
}

// Needs `sky_`, so it can run only after the material has been made. The render settings are
// global: a value set elsewhere is overwritten on the next frame.
void HighwayThemeSky::Apply(const Look& l) {
    sky_->SetColor("_TopColor", l.top);
    sky_->SetColor("_HorizonColor", l.horizon);
    sky_->SetColor("_BottomColor", l.bottom);
    sky_->SetFloat("_Exponent", l.exponent);
    sky_->SetFloat("_SunSize", l.sunSize);
    RenderSettings::skybox = sky_;
    RenderSettings::fog = true;
    // With this mode the share of an object's own colour that remains is exp(-(density *
    // distance)²): at the desert's 0.0100 and 100 m that is exp(-1), about 37%.
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogColor = l.fog;
    RenderSettings::fogDensity = l.fogDensity;
    RenderSettings::ambientSkyColor = l.ambientSky;
    RenderSettings::ambientGroundColor = l.ambientGround;
    RenderSettings::ambientIntensity = l.ambientIntensity;
    if (Light* sun = Sun) {
        sun->color = l.sunColor;
        sun->intensity = l.sunIntensity;
        sun->transform()->SetRotation(Quaternion::Euler(l.sunAngles));
    }
}

void HighwayThemeSky::LateUpdate() {
    if (!sky_) return;
    shown_ = ThemeUnderRider();
    const Look target = LookOf(shown_);
    // The share to cover follows from the time passed, so the pace does not depend on the frame
    // rate: two frames of 0.1 s leave the same rest as one of 0.2 s. At a rate of 1.5, one second
    // covers 1 - exp(-1.5), about 78%. Unscaled time keeps the blend going through slow motion and
    // pause.
    const float k = 1.0f - std::exp(-blendRate * Time::unscaledDeltaTime);
    Look& c = current_;
    c.top = Color::Lerp(c.top, target.top, k);
    c.horizon = Color::Lerp(c.horizon, target.horizon, k);
    c.bottom = Color::Lerp(c.bottom, target.bottom, k);
    c.exponent = LerpF(c.exponent, target.exponent, k);
    c.sunSize = LerpF(c.sunSize, target.sunSize, k);
    c.fog = Color::Lerp(c.fog, target.fog, k);
    c.fogDensity = LerpF(c.fogDensity, target.fogDensity, k);
    c.ambientSky = Color::Lerp(c.ambientSky, target.ambientSky, k);
    c.ambientGround = Color::Lerp(c.ambientGround, target.ambientGround, k);
    c.ambientIntensity = LerpF(c.ambientIntensity, target.ambientIntensity, k);
    c.sunColor = Color::Lerp(c.sunColor, target.sunColor, k);
    c.sunIntensity = LerpF(c.sunIntensity, target.sunIntensity, k);
    c.sunAngles = LerpV(c.sunAngles, target.sunAngles, k);
    Apply(c);
}

}  // namespace nr
