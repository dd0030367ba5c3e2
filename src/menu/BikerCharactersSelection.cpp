/*
 * Runs the rider picker around one index, position. It starts from the saved rider, the browse
 * methods move it with wrap-around, and ShowRider redraws models, cameras, stats and buttons to
 * match. Buying marks the shown rider as owned and takes the price from the stored cash. Browsing
 * and buying do not save the selection; MainMenuScript stores position when the player goes on.
 */
#include "menu/BikerCharactersSelection.h"

#include "core/PlayerPrefsManager.h"
#include "menu/AllGameCharacters.h"
#include "menu/MainMenuScript.h"
#include "menu/MenuHelpers.h"
#include "platform/object/GameObject.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Transform.h"

namespace nr {

Ref<BikerCharactersSelection> BikerCharactersSelection::Instance;
NR_STATIC_RESET(BikerCharactersSelection, { BikerCharactersSelection::Instance.reset(); });

void BikersObjects::Reflect(StructBuilder<BikersObjects>& t) {
    t.Field("BikerCharacterGO", &BikersObjects::BikerCharacterGO);
    t.Field("BikerVirtualCam", &BikersObjects::BikerVirtualCam);
    t.Field("BikerPosition", &BikersObjects::BikerPosition);
}

void BikerCharactersSelection::Reflect(TypeBuilder<BikerCharactersSelection>& t) {
    t.Field("BikersList", &BikerCharactersSelection::BikersList);
    t.Field("position", &BikerCharactersSelection::position);
    t.Field("allGameCharacters", &BikerCharactersSelection::allGameCharacters);
    t.Field("Skills", &BikerCharactersSelection::Skills);
    t.Field("Health", &BikerCharactersSelection::Health);
    t.Field("Stunts", &BikerCharactersSelection::Stunts);
    t.Field("Name", &BikerCharactersSelection::Name);
    t.Field("Price", &BikerCharactersSelection::Price);
    t.Field("LowCashText", &BikerCharactersSelection::LowCashText);
    t.Field("PricePanel", &BikerCharactersSelection::PricePanel);
    t.Field("BuyButton", &BikerCharactersSelection::BuyButton);
    t.Field("NextButton", &BikerCharactersSelection::NextButton);
    t.Field("LockImage", &BikerCharactersSelection::LockImage);
    t.Method("NextBike", &BikerCharactersSelection::NextBike);
    t.Method("PreviousBike", &BikerCharactersSelection::PreviousBike);
    t.Method("BuyThisCharacter", &BikerCharactersSelection::BuyThisCharacter);
    t.Method("UpdateBikeCharacter", &BikerCharactersSelection::UpdateBikeCharacter);
    t.Method("SwitchCharacterPanelCameras", &BikerCharactersSelection::SwitchCharacterPanelCameras);
}

void BikerCharactersSelection::Awake() { Instance = this; }

void BikerCharactersSelection::OnDestroy() {
    // Clears the shared reference only while it still points here, so a picker that has since
    // registered itself is not dropped.
    if (Instance.get() == this) Instance.reset();
}

// Takes over the saved rider without showing anything; the models and cameras wait for
// UpdateBikeCharacter.
void BikerCharactersSelection::Start() { position = PlayerPrefsManager::GetSelectedCharacter(); }

void BikerCharactersSelection::ShowRider() {
    // Switching everything off first leaves at most one model and camera on, whichever rider was
    // shown before.
    for (auto& b : BikersList) {
        SetActive(b.BikerCharacterGO, false);
        SetActive(b.BikerVirtualCam, false);
    }
    // The position comes from the store, so it is checked against the list before it is used as an
    // index.
    if (position >= 0 && position < Count()) {
        BikersObjects& b = BikersList[static_cast<size_t>(position)];
        SetActive(b.BikerCharacterGO, true);
        SetActive(b.BikerVirtualCam, true);
        // The model is put back on its stand each time it is shown, in both place and facing.
        if (b.BikerCharacterGO && b.BikerPosition) {
            b.BikerCharacterGO->transform()->SetPosition(b.BikerPosition->transform()->position());
            b.BikerCharacterGO->transform()->SetRotation(b.BikerPosition->transform()->rotation());
        }
    }
    if (AllGameCharacters* c = allGameCharacters.get()) {
        if (Skills) Skills->fillAmount = At(c->Skills, position);
        if (Health) Health->fillAmount = At(c->Health, position);
        if (Stunts) Stunts->fillAmount = At(c->Stunts, position);
        if (Name) Name->text = At(c->CharacterNames, position);
    }
    // Ownership decides between two sets of controls: price, buy button and lock for a rider still
    // to be bought, the next button for an owned one.
    bool owned = PlayerPrefsManager::GetUnlockedCharacter(position);
    SetActive(PricePanel, !owned);
    SetActive(BuyButton, !owned);
    SetActive(LockImage, !owned);
    SetActive(NextButton, owned);
    if (!owned && Price && allGameCharacters)
        Price->text = std::to_string(At(allGameCharacters->CharacterPrices, position));
}

// Drops any browsing done since the last save and shows the stored rider again.
void BikerCharactersSelection::UpdateBikeCharacter() {
    position = PlayerPrefsManager::GetSelectedCharacter();
    ShowRider();
}

void BikerCharactersSelection::NextBike() {
    // With no riders there is nothing to wrap to; stepping back would otherwise leave position at
    // -1.
    if (Count() == 0) return;
    // Wraps past the end: with four riders, position 3 goes to 0.
    position = position + 1 >= Count() ? 0 : position + 1;
    ShowRider();
}

void BikerCharactersSelection::PreviousBike() {
    if (Count() == 0) return;
    // Wraps below zero: with four riders, position 0 goes to 3.
    position = position - 1 < 0 ? Count() - 1 : position - 1;
    ShowRider();
}

// Hides the models as well as the cameras, so that the garage can take over the view; position is
// kept.
void BikerCharactersSelection::SwitchCharacterPanelCameras() {
    for (auto& b : BikersList) {
        SetActive(b.BikerVirtualCam, false);
        SetActive(b.BikerCharacterGO, false);
    }
}

void BikerCharactersSelection::BuyThisCharacter() {
    int price = allGameCharacters ? At(allGameCharacters->CharacterPrices, position) : 0;
    // Cash equal to the price is enough. On a shortfall the method returns before ownership or
    // cash is touched.
    if (PlayerPrefsManager::GetCash() < price) {
        if (auto* menu = MainMenuScript::Instance.get())
            if (menu->LowCashPanel) menu->LowCashPanel->SetActive(true);
        if (LowCashText) LowCashText->text = "YOU DO NOT HAVE ENOUGH CASH TO BUY THIS CHARACTER";
        return;
    }
    PlayerPrefsManager::SetUnlockedCharacter(position);
    PlayerPrefsManager::IncreaseCash(-price);
    // The controls are switched by hand to the state ShowRider gives an owned rider, so the two
    // must be kept in step.
    SetActive(BuyButton, false);
    SetActive(LockImage, false);
    SetActive(NextButton, true);
    // The price panel goes with the lock: the rider is owned now.
    SetActive(PricePanel, false);
}

}  // namespace nr
