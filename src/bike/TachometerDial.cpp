/*
 * Builds the dial's face as child objects when the component awakes: a pale band, a red band,
 * ticks and numbers. Each mark gets its direction from ScreenAngle, which rests on the same
 * DialAngle as the needle, so scale and needle agree. Radii and tick sizes are fractions of half
 * the face's shorter side, while numberSize is used as it stands.
 */
#include "bike/TachometerDial.h"

#include <cmath>
#include <string>

#include "bike/BikeGUI.h"
#include "platform/object/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace nr {

void TachometerDial::Reflect(TypeBuilder<TachometerDial>& t) {
    t.Field("rpmMax", &TachometerDial::rpmMax);
    t.Field("redFrom", &TachometerDial::redFrom);
    t.Field("minorStep", &TachometerDial::minorStep);
    t.Field("majorStep", &TachometerDial::majorStep);
    t.Field("bandRadius", &TachometerDial::bandRadius);
    t.Field("tickRadius", &TachometerDial::tickRadius);
    t.Field("numberRadius", &TachometerDial::numberRadius);
    t.Field("numberSize", &TachometerDial::numberSize);
    t.Field("scaleColor", &TachometerDial::scaleColor);
    t.Field("redColor", &TachometerDial::redColor);
}

// The needle image points up (+y) unrotated and turns by −DialAngle about the view axis, so
// it points 90° − DialAngle counter-clockwise from +x.
float TachometerDial::ScreenAngle(float rpm) { return 90.0f - BikeGUI::DialAngle(rpm); }

namespace {
// Both anchors sit at the parent's centre, so pos is an offset from the middle of the dial;
// rotation is in degrees counter-clockwise.
RectTransform* Child(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, float rotation) {
    GameObject* go = World::Current()->CreateObject(name, parent->transform());
    go->layer = parent->layer;
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    go->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, rotation));
    return rt;
}

// A ring band from engine speed a to b: the ring sprite filled radially clockwise from its
// bottom, turned so the fill starts at a's direction.
void Band(GameObject* parent, const std::string& name, float a, float b, float diameter, Color color) {
    float start = TachometerDial::ScreenAngle(a);
    float sweep = start - TachometerDial::ScreenAngle(b);
    // Unrotated, the fill starts at the bottom, which is -90°, so turning by start + 90 brings it
    // to start. For a start of 90° the ring turns by 180° and fills from the top.
    RectTransform* rt = Child(parent, name, {0, 0}, {diameter, diameter}, start + 90.0f);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->SetSpriteByName("ring");
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 0;
    img->fillClockwise = true;
    img->fillAmount = sweep / 360.0f;
    img->color = color;
    img->raycastTarget = false;
}
}  // namespace

void TachometerDial::Awake() {
    if (built_) return;
    // Set before the checks below, so a face that fails them is not tried again by a later Awake.
    built_ = true;
    auto* self = GetComponent<RectTransform>();
    if (!self || rpmMax <= 0 || minorStep <= 0) return;
    GameObject* face = gameObject();
    const float half = 0.5f * std::fmin(self->sizeDelta.x, self->sizeDelta.y);
    // The ring sprite's band spans 0.78..0.97 of its half size.
    const float bandDiameter = 2.0f * half * bandRadius / 0.97f;
    // Dividing by 0.97 above puts the band's outer edge at bandRadius * half. A redFrom beyond
    // rpmMax lets this band cover the whole scale and leaves out the red one.
    Band(face, "ScaleBand", 0.0f, std::fmin(redFrom, rpmMax), bandDiameter, Color{1, 1, 1, 0.16f});
    if (redFrom < rpmMax) Band(face, "RedZone", redFrom, rpmMax, bandDiameter, redColor);

    // The small addition keeps the last tick when the division lands just under a whole number. A
    // maximum of 12000 with a step of 500 gives 24 steps and 25 ticks, as zero has one too.
    const int steps = static_cast<int>(std::floor(rpmMax / minorStep + 1e-3f));
    for (int i = 0; i <= steps; ++i) {
        float rpm = static_cast<float>(i) * minorStep;
        // The remainder is the signed distance to the nearest multiple, so a value slightly under
        // or over still counts as major. With majorStep at zero there are no major ticks and no
        // numbers.
        bool major = majorStep > 0 && std::fabs(std::remainder(rpm, majorStep)) < 1e-3f;
        float len = (major ? 0.2f : 0.11f) * half;
        float width = major ? 0.045f * half : 0.028f * half;
        float a = ScreenAngle(rpm) * Mathf::Deg2Rad;
        // The position is the tick's centre, so half its length is taken off to put the outer ends
        // of long and short ticks on one circle.
        float r = tickRadius * half - 0.5f * len;
        Vector2 at{std::cos(a) * r, std::sin(a) * r};
        // A tick's long side points up at 90°, hence the subtraction that lines it up with the
        // radius.
        RectTransform* tick = Child(face, "Tick" + std::to_string(i), at, {width, len}, ScreenAngle(rpm) - 90.0f);
        auto* img = tick->gameObject()->AddComponent<Image>();
        img->color = rpm >= redFrom - 1e-3f ? redColor : scaleColor;
        img->raycastTarget = false;
        if (!major) continue;
        float nr = numberRadius * half;
        // Rotation stays at zero so the numbers read upright all round the dial.
        RectTransform* num = Child(face, "Number" + std::to_string(i), {std::cos(a) * nr, std::sin(a) * nr},
                                   {numberSize * 2.0f, numberSize * 1.3f}, 0.0f);
        auto* text = num->gameObject()->AddComponent<Text>();
        // Labels count thousands, rounded: 9000 shows as 9.
        text->text = std::to_string(static_cast<int>(std::lround(rpm / 1000.0f)));
        text->fontSize = numberSize;
        text->bold = true;
        text->alignment = TextAnchor::MiddleCenter;
        text->color = rpm >= redFrom - 1e-3f ? redColor : scaleColor;
        text->raycastTarget = false;
    }
}

}  // namespace nr
