#include "career/glider/GliderRing.h"

#include <algorithm>

#include "career/GameControllerScript.h"
#include "career/carReset.h"
#include "career/glider/GliderController.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/physics/Collider.h"

namespace nr {

void GliderRing::Reflect(TypeBuilder<GliderRing>& t) {
    t.Field("order", &GliderRing::order);
    t.Field("idleLook", &GliderRing::idleLook);
    t.Field("passedLook", &GliderRing::passedLook);
    t.Field("chime", &GliderRing::chime);
    t.Field("passed", &GliderRing::passed);
}

std::vector<GliderRing*> GliderRing::Ahead() {
    std::vector<GliderRing*> out;
    for (GliderRing* r : FindObjectsOfType<GliderRing>())
        if (!r->passed) out.push_back(r);
    std::sort(out.begin(), out.end(), [](const GliderRing* a, const GliderRing* b) { return a->order < b->order; });
    return out;
}

void GliderRing::OnTriggerEnter(Collider* other) {
    if (passed || !other) return;
    auto* glider = other->GetComponentInParent<GliderController>();
    if (!glider || !glider->started) return;
    passed = true;
    // Rings skipped on the way count as missed: the course goes on from here.
    for (GliderRing* r : Ahead())
        if (r->order < order) r->passed = true;
    if (GameObject* a = idleLook) a->SetActive(false);
    if (GameObject* b = passedLook) b->SetActive(true);
    if (GameObject* c = chime) c->SetActive(true);
    if (carReset* reset = carReset::Instance) {
        GameObject* point = World::Current()->CreateObject(gameObject()->name + " respawn");
        point->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
        reset->closestTransform = point->transform();
    }
    if (GameControllerScript* gc = GameControllerScript::Instance) gc->BloomEffectForCamera();
}

}  // namespace nr
