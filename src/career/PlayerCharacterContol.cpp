/*
 * Gives the bike the animator and animation script of the selected rider and switches that rider's
 * shock effect. The rider number from the save store indexes parallel lists, so their entries must
 * keep the same order.
 */
#include "career/PlayerCharacterContol.h"

#include "bike/BikeControl.h"
#include "core/PlayerPrefsManager.h"

namespace nr {

namespace {
// Returns null for a number outside the list as well as for an unset entry, so callers need only
// one test.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get() : nullptr;
}
}  // namespace

void PlayerCharacterContol::Reflect(TypeBuilder<PlayerCharacterContol>& t) {
    t.Field("BikeCharacters", &PlayerCharacterContol::BikeCharacters);
    t.Field("GliderCharacters", &PlayerCharacterContol::GliderCharacters);
    t.Field("CharactersAnimators", &PlayerCharacterContol::CharactersAnimators);
    t.Field("bikeAnimationScript", &PlayerCharacterContol::bikeAnimationScript);
    t.Field("ElectricParticles", &PlayerCharacterContol::ElectricParticles);
    t.Field("bikeControl", &PlayerCharacterContol::bikeControl);
    t.Method("ElectricShockParticles", &PlayerCharacterContol::ElectricShockParticles);
}

void PlayerCharacterContol::Start() {
    int rider = PlayerPrefsManager::GetSelectedCharacter();
    if (BikeControl* bike = bikeControl) {
        // Without an entry for this rider the bike keeps the piece it already has.
        if (Component* a = At(CharactersAnimators, rider)) bike->BikerAnimator = a;
        if (Component* s = At(bikeAnimationScript, rider)) bike->bikeAnimationScript = s;
    }
}

void PlayerCharacterContol::ElectricShockParticles(bool input) {
    if (GameObject* fx = At(ElectricParticles, PlayerPrefsManager::GetSelectedCharacter())) fx->SetActive(input);
}

}  // namespace nr
