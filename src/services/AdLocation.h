#pragma once
#include <cstdint>

namespace nr {

// Where in the game an ad is asked for; the names are written to the store as text.
enum class AdLocation : int32_t {
    MainMenu = 0,
    LevelPause = 1,
    LevelFail = 2,
    LevelClear = 3,
    MenuReward = 4,
    MenuVehUnlockReward = 5,
    LevelClearReward = 6,
    LevelSkipReward = 7,
    RewindReward = 8,
    CloseAd = 9,
    MenuTestDrive = 10,
    MREC = 11,
    Banner = 12,
    SmartBanner = 13,
    RevivePlayerReward = 14,
};

// The stored name of a placement ("MainMenu", "LevelClear", ...).
const char* AdLocationName(AdLocation location);

}  // namespace nr
