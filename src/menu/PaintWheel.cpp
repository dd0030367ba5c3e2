/*
 * Steps the bike's paint colour and keeps the pin and the shown bike in line with it. The stored
 * colour index is the state both entry points work from: Start turns the pin to it, and each press
 * advances it, then passes the new index to the menu's SkinChange.
 */
#include "menu/PaintWheel.h"

#include "core/PlayerPrefsManager.h"
#include "menu/MainMenuScript.h"
#include "platform/math/Quaternion.h"
#include "platform/object/Transform.h"

namespace nr {

void PaintWheel::Reflect(TypeBuilder<PaintWheel>& t) {
    t.Field("WheelPin", &PaintWheel::WheelPin);
    t.Field("PinAngles", &PaintWheel::PinAngles);
    t.Field("menuScript", &PaintWheel::menuScript);
    t.Method("RotateWheelPin", &PaintWheel::RotateWheelPin);
}

namespace {
// Turns by an amount relative to the pin's present rotation, so Start's angle adds to the one it
// was built with.
void TurnPin(Transform* pin, float degrees) {
    if (pin) pin->SetLocalRotation(pin->localRotation() * Quaternion::Euler(0, 0, degrees));
}
}  // namespace

void PaintWheel::Start() {
    int c = PlayerPrefsManager::GetCurrentBikeColor();
    if (c >= 0 && c < static_cast<int>(PinAngles.size())) TurnPin(WheelPin.get(), PinAngles[static_cast<size_t>(c)]);
    MainMenuScript* menu = menuScript ? menuScript.get() : MainMenuScript::Instance.get();
    if (menu) menu->SkinChange(c);
}

void PaintWheel::RotateWheelPin() {
    TurnPin(WheelPin.get(), 45.0f);
    int current = PlayerPrefsManager::GetCurrentBikeColor();
    // Indices run 0 to 7 and wrap: 6 gives 7, 7 gives 0. Eight steps of 45 degrees make a full
    // turn, so pin and index come round together.
    int index = current <= 6 ? current + 1 : 0;
    PlayerPrefsManager::SetCurrentBikeColor(index);
    MainMenuScript* menu = menuScript ? menuScript.get() : MainMenuScript::Instance.get();
    if (menu) menu->SkinChange(index);
}

}  // namespace nr
