/*
 * Registers the rider catalogue's lists under their names; the rider picker looks up prices, stat
 * fills and names there by its current position.
 */
#include "menu/AllGameCharacters.h"

namespace nr {

void AllGameCharacters::Reflect(TypeBuilder<AllGameCharacters>& t) {
    t.Field("CharacterPrices", &AllGameCharacters::CharacterPrices);
    t.Field("isLocked", &AllGameCharacters::isLocked);
    t.Field("Skills", &AllGameCharacters::Skills);
    t.Field("Health", &AllGameCharacters::Health);
    t.Field("Stunts", &AllGameCharacters::Stunts);
    t.Field("CharacterNames", &AllGameCharacters::CharacterNames);
}

}  // namespace nr
