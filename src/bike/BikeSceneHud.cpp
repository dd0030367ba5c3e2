/*
 * Keeps the on-screen controls in line with the chosen control mode and gives other code one
 * shared HUD to reach. Awake publishes the instance and OnDestroy withdraws it, so `Instance` can
 * be null outside that span. SelectControls stores a new choice and passes it to the bikes, then
 * leaves the swap to ShowControls, which changes only the display.
 */
#include "bike/BikeSceneHud.h"

#include "bike/BikeControl.h"
#include "core/PlayerPrefsManager.h"
#include "platform/object/Debug.h"
#include "platform/object/StaticReset.h"
#include "platform/object/World.h"

namespace nr {

BikeSceneHud* BikeSceneHud::Instance = nullptr;

NR_STATIC_RESET(BikeSceneHudInstance, { BikeSceneHud::Instance = nullptr; });

void BikeSceneHud::Reflect(TypeBuilder<BikeSceneHud>& t) {
    t.Field("NitroFiller", &BikeSceneHud::NitroFiller);
    t.Field("PowerUpImage", &BikeSceneHud::PowerUpImage);
    t.Field("ButtonSelectionImage", &BikeSceneHud::ButtonSelectionImage);
    t.Field("TitlSelectionImage", &BikeSceneHud::TitlSelectionImage);
    t.Field("TouchControlHUD", &BikeSceneHud::TouchControlHUD);
    t.Field("TiltControlHUD", &BikeSceneHud::TiltControlHUD);
    t.Method("SelectControls", &BikeSceneHud::SelectControls);
}

void BikeSceneHud::Awake() {
    Instance = this;
    // The nitro bar shows its fill amount, so it is a filled image whatever the scene said.
    if (Image* bar = NitroFiller) bar->type = ImageType::Filled;
}

void BikeSceneHud::OnDestroy() {
    // If a newer HUD has already taken over `Instance`, destroying the old one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void BikeSceneHud::ShowControls(int mode) {
    if (mode != 2 && mode != 3) return;
    bool touch = mode == 2;
    // Each piece is optional, and the two sets always get opposite states, so they are never both
    // switched on here.
    if (ButtonSelectionImage) ButtonSelectionImage->SetActive(touch);
    if (TouchControlHUD) TouchControlHUD->SetActive(touch);
    if (TitlSelectionImage) TitlSelectionImage->SetActive(!touch);
    if (TiltControlHUD) TiltControlHUD->SetActive(!touch);
}

void BikeSceneHud::SelectControls(int mode) {
    // Checked before saving, so an unknown value never reaches the stored preferences.
    if (mode != 2 && mode != 3) {
        Debug::LogWarning("BikeSceneHud.SelectControls: unknown control choice " + std::to_string(mode));
        return;
    }
    PlayerPrefsManager::SetSelectedControls(mode);
    for (BikeControl* b : World::Current()->FindObjectsOfType<BikeControl>())
        b->controlMode = mode == 2 ? ControlMode::touch : ControlMode::tilt;
    ShowControls(mode);
}

}  // namespace nr
