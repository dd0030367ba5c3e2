/*
 * Each frame the menu's state and the stored bike and rider numbers are read, and the showcase
 * scene is brought into line with them. The last applied values are remembered, so models and
 * camera settings are touched just when something changed. The camera is handed over on entering
 * or leaving the garage and rider picker, not continuously.
 */
#include "menu/MenuBackdrop.h"

#include "core/PlayerPrefsManager.h"
#include "menu/MainMenuScript.h"
#include "menu/SmoothOrbitCam.h"
#include "platform/object/GameObject.h"

namespace nr {

void MenuBackdrop::Reflect(TypeBuilder<MenuBackdrop>& t) {
    t.Field("menu", &MenuBackdrop::menu);
    t.Field("showcaseBikes", &MenuBackdrop::showcaseBikes);
    t.Field("showcaseRiders", &MenuBackdrop::showcaseRiders);
    t.Field("showcaseRoot", &MenuBackdrop::showcaseRoot);
    t.Field("orbitCam", &MenuBackdrop::orbitCam);
    t.Field("showcaseTarget", &MenuBackdrop::showcaseTarget);
    t.Field("driftSpeed", &MenuBackdrop::driftSpeed);
}

void MenuBackdrop::Update() {
    MainMenuScript* m = menu ? menu.get() : MainMenuScript::Instance.get();
    if (!m) return;
    const MainMenuState s = m->currentState;
    const bool outside = s != MainMenuState::VehicleSelectionScreen && s != MainMenuState::CharacterSelectionScreen;
    if (showcaseRoot && showcaseRoot->activeSelf() != outside) showcaseRoot->SetActive(outside);
    if (outside) {
        int bike = PlayerPrefsManager::GetSelectedVehicle();
        // The remembered number starts at -2, so a stored 0 still counts as a change on the first
        // pass. A number past the list, say 3 with three bikes, hides them all.
        if (bike != shownBike_) {
            for (size_t i = 0; i < showcaseBikes.size(); ++i)
                if (showcaseBikes[i]) showcaseBikes[i]->SetActive(static_cast<int>(i) == bike);
            shownBike_ = bike;
        }
        int rider = PlayerPrefsManager::GetSelectedCharacter();
        if (rider != shownRider_) {
            for (size_t i = 0; i < showcaseRiders.size(); ++i)
                if (showcaseRiders[i]) showcaseRiders[i]->SetActive(static_cast<int>(i) == rider);
            shownRider_ = rider;
        }
    }
    if (orbitCam && outside != wasOutside_) {
        // Outside the garage the camera drifts round the stand by itself; in the garage the
        // player turns it.
        orbitCam->enableAutomaticOrbiting = outside;
        orbitCam->orbitingSpeed = driftSpeed;
        if (outside && showcaseTarget) orbitCam->target = showcaseTarget;
    }
    // Stored last, because the camera block above compares against the previous frame's value.
    wasOutside_ = outside;
}

}  // namespace nr
