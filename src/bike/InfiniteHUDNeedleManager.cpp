/*
 * Each update recomputes the angle from the endless bike's shared engine speed, so a value loaded
 * into thisAngle is replaced before it turns the needle.
 */
#include "bike/InfiniteHUDNeedleManager.h"

#include "bike/BikeControlInfiniteMode.h"
#include "bike/BikeGUI.h"

namespace nr {

void InfiniteHUDNeedleManager::Reflect(TypeBuilder<InfiniteHUDNeedleManager>& t) {
    t.Field("thisAngle", &InfiniteHUDNeedleManager::thisAngle);
}

void InfiniteHUDNeedleManager::Update() {
    thisAngle = BikeGUI::NeedleAngle(BikeControlInfiniteMode::tempRPM);
    Vector3 e = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles({e.x, e.y, -thisAngle});
}

}  // namespace nr
