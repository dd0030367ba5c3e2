#pragma once
#include "core/ValueAsset.h"

namespace nr {

// A shared int value asset.
class IntValue : public ValueAsset<int> {};

}  // namespace nr
