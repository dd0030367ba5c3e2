/*
 * Moves its rectangle from left to right, then holds it at the right end until the next cycle.
 * clock_ is the place in that cycle and restarts at each enable.
 */
#include "menu/ShinyEffect.h"

#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/ui/RectTransform.h"

namespace nr {

void ShinyEffect::Reflect(TypeBuilder<ShinyEffect>& t) {
    t.Field("sweepSeconds", &ShinyEffect::sweepSeconds);
    t.Field("pauseSeconds", &ShinyEffect::pauseSeconds);
    t.Field("travel", &ShinyEffect::travel);
}

void ShinyEffect::OnEnable() { clock_ = 0.0f; }

void ShinyEffect::Update() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    clock_ += Time::unscaledDeltaTime;
    float cycle = sweepSeconds + pauseSeconds;
    // Subtracting the cycle keeps the time left over, so the rhythm doesn't drift.
    if (clock_ > cycle) clock_ -= cycle;
    float k = sweepSeconds > 0 ? clock_ / sweepSeconds : 1.0f;
    // Holding k at 1 makes the pause. With travel 900, x runs from -450 through 0 at half the
    // sweep to 450.
    if (k > 1.0f) k = 1.0f;
    rt->SetAnchoredPosition({-travel * 0.5f + travel * k, rt->anchoredPosition.y});
}

}  // namespace nr
