#pragma once
#include <vector>

#include "platform/object/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nr {

class AllGameBikeDetails;
class BikeMenu;
class SmoothOrbitCam;

// The bike garage: one bike shown at a time with its name, price, stat bars, lock and buy, the
// paint wheel and the confirm button; buying spends cash and selects the bike.
class VehicleSelection : public Component {
    NR_COMPONENT(VehicleSelection, Component);

public:
    static Ref<VehicleSelection> Instance;

    std::vector<Ref<BikeMenu>> bikeMenus;  // bike-number order
    int position = 0;
    Ref<AllGameBikeDetails> allGameBikeDetails;
    Ref<SmoothOrbitCam> smoothOrbitCam;
    Ref<GameObject> playButton, paints, BuyButton, BikeLock, BikePricePanel;
    Ref<Text> BikePrice, BikeName, BikeLowCashText;
    Ref<Image> PowerText, GripText, AccelarationText;
    // Per bike, the on-screen row of its five part slots; only the shown bike's row is visible.
    std::vector<Ref<GameObject>> partSlotGroups;

    void NextBike();
    void PreviousBike();
    void BuyThisBike();
    void UpdateUI(int num);
    void UpdateBikeMenuOnActivation();
    void UpdateBikeMenuForMultiplayerMode();
    // Price panel, name and stat bars of the bike at `position`.
    void RefreshBikePanel();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int Count() const { return static_cast<int>(bikeMenus.size()); }
    void ShowOnly(int bike);
    void ShowBike(int bike);
};

}  // namespace nr
