#pragma once
#include <string>

#include "core/ValueAsset.h"

namespace nr {

// A shared string value asset.
class StringValue : public ValueAsset<std::string> {};

}  // namespace nr
