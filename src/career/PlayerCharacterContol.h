#pragma once
#include <vector>

#include "platform/object/FieldCodecRefs.h"

namespace nr {

class BikeControl;

// On a player template's root: the rider models, their animation pieces and power-up effects
// per rider number; the selected rider's pieces are handed to the bike.
class PlayerCharacterContol : public Component {
    NR_COMPONENT(PlayerCharacterContol, Component);

public:
    std::vector<Ref<GameObject>> BikeCharacters;    // index = rider number
    std::vector<Ref<GameObject>> GliderCharacters;  // the same riders posed for the glider
    std::vector<Ref<Component>> CharactersAnimators;
    std::vector<Ref<Component>> bikeAnimationScript;
    std::vector<Ref<GameObject>> ElectricParticles;
    Ref<BikeControl> bikeControl;

    // The power-up shock effect of the selected rider, on or off.
    void ElectricShockParticles(bool input);

    void Start() override;
};

}  // namespace nr
