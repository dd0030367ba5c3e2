/*
 * Gives drawable elements a colour multiplied by a state tint, which is computed from the clock on
 * request instead of being stepped each frame.
 */
#include "platform/ui/Graphic.h"

#include "platform/object/Time.h"

namespace nr {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
    t.Method("SetAlpha", &Graphic::SetAlpha);
}

void Graphic::CrossFadeColor(const Color& target, float duration) {
    if (target == tintTo_) return;
    // Read before tintTo_ changes, so a blend interrupted half way continues from the tint now
    // showing.
    tintFrom_ = stateTint();
    tintTo_ = target;
    tintStart_ = Time::unscaledTime;
    tintDuration_ = duration > 0 ? duration : 0;
}

Color Graphic::stateTint() const {
    if (tintDuration_ <= 0) return tintTo_;
    float t = static_cast<float>((Time::unscaledTime - tintStart_) / tintDuration_);
    return Color::Lerp(tintFrom_, tintTo_, t);
}

Color Graphic::drawColor() const { return color * stateTint(); }

}  // namespace nr
