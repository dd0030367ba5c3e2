/*
 * Registers the bike catalogue's parallel lists under their names; one index must mean the same
 * bike in all five.
 */
#include "menu/AllGameBikeDetails.h"

namespace nr {

void AllGameBikeDetails::Reflect(TypeBuilder<AllGameBikeDetails>& t) {
    t.Field("BikePrices", &AllGameBikeDetails::BikePrices);
    t.Field("Power", &AllGameBikeDetails::Power);
    t.Field("Grip", &AllGameBikeDetails::Grip);
    t.Field("Acceleration", &AllGameBikeDetails::Acceleration);
    t.Field("BikeNames", &AllGameBikeDetails::BikeNames);
}

}  // namespace nr
