#pragma once
#include <string>
#include <vector>

#include "platform/object/TypeRegistry.h"

namespace nr {

// The bike catalogue: every list is indexed by bike number, in the garage's order.
class AllGameBikeDetails : public Component {
    NR_COMPONENT(AllGameBikeDetails, Component);

public:
    std::vector<int> BikePrices;
    // Stat bar fills, 0 to 1.
    std::vector<float> Power, Grip, Acceleration;
    std::vector<std::string> BikeNames;
};

}  // namespace nr
