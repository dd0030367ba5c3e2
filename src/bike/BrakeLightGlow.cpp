/*
 * Turns a light's intensity into the emission colour of the renderer on the same object, after the
 * frame's updates have run.
 */
#include "bike/BrakeLightGlow.h"

#include "platform/object/GameObject.h"
#include "platform/render/Renderer.h"

namespace nr {

void BrakeLightGlow::Reflect(TypeBuilder<BrakeLightGlow>& t) {
    t.Field("light", &BrakeLightGlow::light);
    t.Field("onEmission", &BrakeLightGlow::onEmission);
    t.Field("offEmission", &BrakeLightGlow::offEmission);
    t.Field("fullIntensity", &BrakeLightGlow::fullIntensity);
}

void BrakeLightGlow::LateUpdate() {
    Light* l = light;
    Renderer* r = GetComponent<Renderer>();
    // The test on fullIntensity also guards the division below.
    if (!l || !r || fullIntensity <= 0) return;
    // With the defaults, intensity 4 of 8 gives k = 0.5 and a red emission of 1.35.
    float k = Mathf::Clamp01(l->intensity / fullIntensity);
    Color e = Color::Lerp(offEmission, onEmission, k);
    MaterialPtr m = r->material();
    if (m && !(m->emission == e)) m->emission = e;
}

}  // namespace nr
