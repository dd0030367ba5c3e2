#pragma once
#include "core/ValueAsset.h"

namespace nr {

// A shared float value asset.
class FloatValue : public ValueAsset<float> {};

}  // namespace nr
