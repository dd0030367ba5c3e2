#pragma once
#include <cstdint>

namespace nr {

// Kinds of ad a scene can ask for; the name of each is part of the stored request keys.
enum class AdType : int32_t { Interstitial = 0, Reward = 1, Banner = 2, SmartBanner = 3, MREC = 4 };

// The stored name of an ad type ("Interstitial", "Reward", ...).
const char* AdTypeName(AdType type);

}  // namespace nr
