#pragma once
#include <functional>

namespace nr {

// What the endless rider asks of the endless-highway controller. The highway module installs
// these (the bike module cannot see it); an unset call is skipped.
struct InfiniteModeCalls {
    std::function<void()> EnableCrashScreenAnimation;
    std::function<void()> DisableCrashScreenAnimation;
    std::function<void()> LevelFailed;
    std::function<void(int)> SetCrashLifeNumber;
    std::function<bool()> GetLevelHasFailed;
    std::function<void(bool)> SetLevelHasFailed;
};

}  // namespace nr
