/*
 * Each update turns the engine speed into a dial angle and writes its negative as the local z
 * angle, keeping x and y.
 */
#include "bike/HudNeedleManager.h"

#include "bike/BikeControl.h"
#include "bike/BikeGUI.h"

namespace nr {

void HudNeedleManager::Reflect(TypeBuilder<HudNeedleManager>& t) { t.Field("thisAngle", &HudNeedleManager::thisAngle); }

void HudNeedleManager::Update() {
    thisAngle = BikeGUI::NeedleAngle(BikeControl::tempRPM);
    Vector3 e = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles({e.x, e.y, -thisAngle});
}

}  // namespace nr
