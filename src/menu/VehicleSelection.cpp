/*
 * Redraws the garage from a single bike number, `position`. Stepping, buying and re-entry all end
 * in ShowBike, which sets that number, refreshes the buttons and the panel, shows the bike's
 * objects and passes the number to the main menu. Lock state is read from BikeMenu::isUnlocked, so
 * Start feeds saved progress into the menus before the first redraw. Browsing stores nothing here;
 * only BuyThisBike writes to the save store.
 */
#include "menu/VehicleSelection.h"

#include "core/PlayerPrefsManager.h"
#include "menu/AllGameBikeDetails.h"
#include "menu/BikeMenu.h"
#include "menu/MainMenuScript.h"
#include "menu/MenuHelpers.h"
#include "menu/SmoothOrbitCam.h"
#include "platform/object/GameObject.h"
#include "platform/object/StaticReset.h"

namespace nr {

Ref<VehicleSelection> VehicleSelection::Instance;
NR_STATIC_RESET(VehicleSelection, { VehicleSelection::Instance.reset(); });

// Scene data refers to members by these quoted names, so a string changed here must change there
// too.
void VehicleSelection::Reflect(TypeBuilder<VehicleSelection>& t) {
    t.Field("bikeMenus", &VehicleSelection::bikeMenus);
    t.Field("position", &VehicleSelection::position);
    t.Field("allGameBikeDetails", &VehicleSelection::allGameBikeDetails);
    t.Field("smoothOrbitCam", &VehicleSelection::smoothOrbitCam);
    t.Field("playButton", &VehicleSelection::playButton);
    t.Field("paints", &VehicleSelection::paints);
    t.Field("BuyButton", &VehicleSelection::BuyButton);
    t.Field("BikeLock", &VehicleSelection::BikeLock);
    t.Field("BikePricePanel", &VehicleSelection::BikePricePanel);
    t.Field("BikePrice", &VehicleSelection::BikePrice);
    t.Field("BikeName", &VehicleSelection::BikeName);
    t.Field("BikeLowCashText", &VehicleSelection::BikeLowCashText);
    t.Field("PowerText", &VehicleSelection::PowerText);
    t.Field("GripText", &VehicleSelection::GripText);
    t.Field("AccelarationText", &VehicleSelection::AccelarationText);
    t.Field("partSlotGroups", &VehicleSelection::partSlotGroups);
    t.Method("NextBike", &VehicleSelection::NextBike);
    t.Method("PreviousBike", &VehicleSelection::PreviousBike);
    t.Method("BuyThisBike", &VehicleSelection::BuyThisBike);
    t.Method("UpdateUI", &VehicleSelection::UpdateUI);
    t.Method("UpdateBikeMenuOnActivation", &VehicleSelection::UpdateBikeMenuOnActivation);
    t.Method("UpdateBikeMenuForMultiplayerMode", &VehicleSelection::UpdateBikeMenuForMultiplayerMode);
}

void VehicleSelection::Awake() { Instance = this; }

// Clears the shared reference only while it still points here: if a newer garage has already run
// Awake, destroying the older one must leave the newer in place.
void VehicleSelection::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void VehicleSelection::Start() {
    position = PlayerPrefsManager::GetSelectedVehicle();
    // An unlocked bike is given 5 whatever its saved progress; a locked one gets the saved count,
    // so progress 3 is passed on as 3.
    for (int i = 0; i < Count(); ++i)
        if (auto& m = bikeMenus[static_cast<size_t>(i)])
            m->UpdateVehicle(PlayerPrefsManager::GetUnlockedVehicle(i) ? 5 : PlayerPrefsManager::GetVehicleProgress(i));
    UpdateUI(position);
    RefreshBikePanel();
    UpdateUI(position);
    if (auto* menu = MainMenuScript::Instance.get()) menu->vehicleCounter = position;
}

// Works on `position`, so callers set that first. The price panel is switched before the check for
// the details tables, so it follows the lock even without them.
void VehicleSelection::RefreshBikePanel() {
    BikeMenu* m = At(bikeMenus, position).get();
    AllGameBikeDetails* d = allGameBikeDetails.get();
    bool ridable = m && m->isUnlocked;
    SetActive(BikePricePanel, !ridable);
    if (!d) return;
    if (!ridable && BikePrice) BikePrice->text = std::to_string(At(d->BikePrices, position));
    if (BikeName) BikeName->text = At(d->BikeNames, position);
    // The stats reach the bars unscaled, so the tables must already hold fill amounts.
    if (PowerText) PowerText->fillAmount = At(d->Power, position);
    if (GripText) GripText->fillAmount = At(d->Grip, position);
    if (AccelarationText) AccelarationText->fillAmount = At(d->Acceleration, position);
}

// A bike with no menu entry counts as locked. Leaves `position` alone.
void VehicleSelection::UpdateUI(int num) {
    BikeMenu* m = At(bikeMenus, num).get();
    bool ridable = m && m->isUnlocked;
    SetActive(playButton, ridable);
    SetActive(paints, ridable);
    SetActive(BuyButton, !ridable);
    SetActive(BikeLock, !ridable);
}

// The two lists are walked separately because their lengths may differ. With no menu at this
// number the camera keeps its old target.
void VehicleSelection::ShowOnly(int bike) {
    for (int i = 0; i < Count(); ++i)
        if (auto& m = bikeMenus[static_cast<size_t>(i)]) m->gameObject()->SetActive(i == bike);
    for (int i = 0; i < static_cast<int>(partSlotGroups.size()); ++i)
        SetActive(partSlotGroups[static_cast<size_t>(i)], i == bike);
    BikeMenu* shown = At(bikeMenus, bike).get();
    if (smoothOrbitCam && shown) smoothOrbitCam->target = shown->transform();
}

// The position is assigned first because RefreshBikePanel reads it.
void VehicleSelection::ShowBike(int bike) {
    position = bike;
    UpdateUI(position);
    RefreshBikePanel();
    ShowOnly(position);
    if (auto* menu = MainMenuScript::Instance.get()) menu->vehicleCounter = position;
}

// Wraps at the end: with 4 bikes, position 3 gives 4, which is past the last, so bike 0 is shown.
void VehicleSelection::NextBike() {
    if (Count() == 0) return;
    ShowBike(position + 1 >= Count() ? 0 : position + 1);
}

// Wraps the other way: from 0 the step gives -1, so with 4 bikes number 3 is shown.
void VehicleSelection::PreviousBike() {
    if (Count() == 0) return;
    ShowBike(position - 1 < 0 ? Count() - 1 : position - 1);
}

void VehicleSelection::BuyThisBike() {
    int price = allGameBikeDetails ? At(allGameBikeDetails->BikePrices, position) : 0;
    // Exact cash is enough: 500 buys a bike priced 500, while 499 opens the low-cash panel and
    // leaves the save store untouched.
    if (PlayerPrefsManager::GetCash() < price) {
        if (auto* menu = MainMenuScript::Instance.get()) SetActive(menu->LowCashPanel, true);
        if (BikeLowCashText) BikeLowCashText->text = "YOU DO NOT HAVE ENOUGH CASH TO BUY THIS BIKE";
        return;
    }
    PlayerPrefsManager::SetUnlockedVehicle(position);
    // Must be stored before UpdateBikeMenuOnActivation below, which reads the selection back to
    // choose the bike to show.
    PlayerPrefsManager::SetSelectedVehicle(position);
    PlayerPrefsManager::IncreaseCash(-price);
    // Comes before the redraws because they read isUnlocked from this menu.
    if (BikeMenu* m = At(bikeMenus, position).get()) m->UpdateVehicle(5);
    UpdateUI(position);
    UpdateBikeMenuOnActivation();
}

// Re-entering the garage shows the stored bike with its own name, price and stats, and the
// menu's confirm then stores that bike, not the last one browsed.
void VehicleSelection::UpdateBikeMenuOnActivation() { ShowBike(PlayerPrefsManager::GetSelectedVehicle()); }

// Multiplayer has its own stored bike. Showing it moves `position` and the menu's counter but does
// not change either stored selection.
void VehicleSelection::UpdateBikeMenuForMultiplayerMode() {
    ShowBike(PlayerPrefsManager::GetMultiplayerSelectedVehicle());
}

}  // namespace nr
