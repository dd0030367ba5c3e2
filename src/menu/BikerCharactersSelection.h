#pragma once
#include <vector>

#include "platform/object/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nr {

class AllGameCharacters;

// One rider of the picker: the model, its virtual camera and the stand it is shown on.
struct BikersObjects {
    Ref<GameObject> BikerCharacterGO;
    Ref<GameObject> BikerVirtualCam;
    Ref<GameObject> BikerPosition;
    static void Reflect(StructBuilder<BikersObjects>& t);
};

// The rider picker: one rider at a time with its own camera, name, price and stat bars; riders
// not owned can be bought but not taken on.
class BikerCharactersSelection : public Component {
    NR_COMPONENT(BikerCharactersSelection, Component);

public:
    static Ref<BikerCharactersSelection> Instance;

    std::vector<BikersObjects> BikersList;  // rider-number order
    int position = 0;
    Ref<AllGameCharacters> allGameCharacters;
    Ref<Image> Skills, Health, Stunts;
    Ref<Text> Name, Price, LowCashText;
    Ref<GameObject> PricePanel, BuyButton, NextButton, LockImage;

    void NextBike();
    void PreviousBike();
    void BuyThisCharacter();
    void UpdateBikeCharacter();
    void SwitchCharacterPanelCameras();
    // Shows the rider at `position` with its camera, stats and price or next button.
    void ShowRider();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int Count() const { return static_cast<int>(BikersList.size()); }
};

}  // namespace nr
