/*
 * Keeps the set of enabled lights and exposes the light settings to data. OnEnable() and
 * OnDisable() maintain a static list through activeSlot_, and ActiveLights() copies out those in
 * the current world, in whatever order the list holds them.
 */
#include "platform/render/Light.h"

#include "platform/object/World.h"

namespace nr {

void Light::Reflect(TypeBuilder<Light>& t) {
    EnumNames<LightType>::Set({{"Spot", 0}, {"Directional", 1}, {"Point", 2}});
    EnumNames<LightShadows>::Set({{"None", 0}, {"Hard", 1}, {"Soft", 2}});
    // Written "kind" in scene data: "type" names the component there.
    t.Field("kind", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("range", &Light::range);
    t.Field("spotAngle", &Light::spotAngle);
    t.Field("shadows", &Light::shadows);
    t.Field("shadowStrength", &Light::shadowStrength);
}

ActiveList<Light>& Light::Active() {
    static ActiveList<Light> list;
    return list;
}

Light::Light() = default;

Light::~Light() {
    // Without this, a light destroyed while enabled would stay in the list as a dangling pointer.
    Active().Remove(activeSlot_, [](Light* l) -> int& { return l->activeSlot_; });
}

void Light::OnEnable() { Active().Add(this, activeSlot_); }

void Light::OnDisable() {
    Active().Remove(activeSlot_, [](Light* l) -> int& { return l->activeSlot_; });
}

std::vector<Light*> Light::ActiveLights() {
    World* w = World::Current();
    std::vector<Light*> out;
    // With no current world, lights from every world are returned.
    for (Light* l : Active().items())
        if (!w || l->gameObject()->world() == w) out.push_back(l);
    return out;
}

}  // namespace nr
