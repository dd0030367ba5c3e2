/*
 * Maps linear progress to eased progress without keeping any state. The Out functions hold the
 * formulas, and InFrom and InOutFrom derive the In and InOut forms from them by mirroring, so a
 * change to an Out curve also changes the forms built on it. Evaluate picks the curve and does not
 * clamp t, which is left to the caller.
 */
#include "platform/tween/Easing.h"

#include <cmath>

namespace nr {

namespace {

constexpr float kPi = 3.14159265358979323846f;

float OutBounce(float t) {
    // Four parabolic bounces of decreasing height (Robert Penner's easing equations).
    const float n = 7.5625f, d = 2.75f;
    // The pieces meet at height 1: at t = 1/2.75 this one gives 7.5625 / 7.5625 = 1, and the next,
    // lowest at 1.5/2.75, gives 0.25 + 0.75 = 1. Changing one constant alone would make the curve
    // jump.
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    // The ends are returned outright because the formula misses 1: at t = 1 it gives 1 + 0.5 *
    // 2^-10, about 1.0005.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // Period 0.3 of the whole duration, amplitude 1.
    const float c = (2.0f * kPi) / 0.3f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - 0.075f) * c) + 1.0f;
}

// Runs the Out curve from its end and flips it: InQuad at 0.25 is 1 - OutQuad(0.75) = 1 - 0.9375 =
// 0.0625, which is 0.25 squared.
template <class F>
float InFrom(F out, float t) {
    return 1.0f - out(1.0f - t);
}
template <class F>
float InOutFrom(F out, float t) {
    return t < 0.5f ? 0.5f * (1.0f - out(1.0f - 2.0f * t)) : 0.5f * (1.0f + out(2.0f * t - 1.0f));
}

float OutSine(float t) { return std::sin(t * kPi * 0.5f); }
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
float OutCubic(float t) { return 1.0f - std::pow(1.0f - t, 3.0f); }
float OutQuart(float t) { return 1.0f - std::pow(1.0f - t, 4.0f); }
float OutQuint(float t) { return 1.0f - std::pow(1.0f - t, 5.0f); }
// Without the test the curve would end at 1 - 2^-10, about 0.999.
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
// fmax keeps a t below 0 from putting a negative number under the root, which would give NaN.
float OutCirc(float t) { return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f))); }
float OutBack(float t) {
    const float s = Easing::kBackOvershoot;
    float u = t - 1.0f;
    return 1.0f + u * u * ((s + 1.0f) * u + s);
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InFrom(OutSine, t);
        case Ease::OutSine:
            return OutSine(t);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::InQuad:
            return InFrom(OutQuad, t);
        case Ease::OutQuad:
            return OutQuad(t);
        case Ease::InOutQuad:
            return InOutFrom(OutQuad, t);
        case Ease::InCubic:
            return InFrom(OutCubic, t);
        case Ease::OutCubic:
            return OutCubic(t);
        case Ease::InOutCubic:
            return InOutFrom(OutCubic, t);
        case Ease::InQuart:
            return InFrom(OutQuart, t);
        case Ease::OutQuart:
            return OutQuart(t);
        case Ease::InOutQuart:
            return InOutFrom(OutQuart, t);
        case Ease::InQuint:
            return InFrom(OutQuint, t);
        case Ease::OutQuint:
            return OutQuint(t);
        case Ease::InOutQuint:
            return InOutFrom(OutQuint, t);
        case Ease::InExpo:
            return t <= 0.0f ? 0.0f : InFrom(OutExpo, t);
        case Ease::OutExpo:
            return OutExpo(t);
        case Ease::InOutExpo:
            return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : InOutFrom(OutExpo, t));
        case Ease::InCirc:
            return InFrom(OutCirc, t);
        case Ease::OutCirc:
            return OutCirc(t);
        case Ease::InOutCirc:
            return InOutFrom(OutCirc, t);
        case Ease::InBack:
            return InFrom(OutBack, t);
        case Ease::OutBack:
            return OutBack(t);
        case Ease::InOutBack:
            return InOutFrom(OutBack, t);
        case Ease::InElastic:
            return InFrom(OutElastic, t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutFrom(OutElastic, t);
        case Ease::InBounce:
            return InFrom(OutBounce, t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOutFrom(OutBounce, t);
    }
    // Reached only by a value that is no enumerator; it is treated as Linear.
    return t;
}

const char* Easing::Name(Ease ease) {
    // Indexed by the enumerator's number, so the order must follow Ease exactly.
    static const char* names[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
        "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
        "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
        "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};
    int i = static_cast<int>(ease);
    return i >= 0 && i < kCount ? names[i] : "Linear";
}

}  // namespace nr
