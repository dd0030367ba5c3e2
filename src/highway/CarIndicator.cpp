#include "highway/CarIndicator.h"

#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"

namespace nr {

void CarIndicator::Reflect(TypeBuilder<CarIndicator>& t) {
    t.Field("enableTime", &CarIndicator::enableTime);
    t.Field("disableTime", &CarIndicator::disableTime);
}

void CarIndicator::Show(bool on) {
    lit_ = on;
    for (Renderer* r : GetComponentsInChildren<Renderer>(true)) r->enabled = on;
    for (Image* i : GetComponentsInChildren<Image>(true)) i->enabled = on;
}

void CarIndicator::OnEnable() {
    // Every switch-on starts a fresh blink, lit first; switching the lamp off stops it.
    Show(true);
    StartCoroutine(Blink());
}

Routine CarIndicator::Blink() {
    for (;;) {
        co_await WaitForSeconds{enableTime};
        Show(false);
        co_await WaitForSeconds{disableTime};
        Show(true);
    }
}

}  // namespace nr
