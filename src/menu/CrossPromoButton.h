#pragma once
#include <string>

#include "platform/object/TypeRegistry.h"

namespace nr {

// Opens another app's page in the platform's app store.
class CrossPromoButton : public Component {
    NR_COMPONENT(CrossPromoButton, Component);

public:
    std::string bundleID;  // package identifier of the promoted app

    void HandleClick();
};

}  // namespace nr
