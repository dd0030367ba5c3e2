#pragma once
#include <string>
#include <vector>

#include "platform/object/TypeRegistry.h"

namespace nr {

// The rider catalogue, indexed by rider number. Ownership lives in the save store, not here.
class AllGameCharacters : public Component {
    NR_COMPONENT(AllGameCharacters, Component);

public:
    std::vector<int> CharacterPrices;
    std::vector<int> isLocked;  // 1 locked; declared for the catalogue, ownership is in the store
    // Stat bar fills, 0 to 1.
    std::vector<float> Skills, Health, Stunts;
    std::vector<std::string> CharacterNames;
};

}  // namespace nr
