#pragma once
#include "core/ValueAsset.h"

namespace nr {

// A shared bool value asset.
class BoolValue : public ValueAsset<bool> {};

}  // namespace nr
