#pragma once
#include <functional>

namespace nr {

// What the endless rider asks of the endless-highway controller, its chase camera and its bike.
// The highway module installs these (the bike module cannot see it); an unset call is skipped.
struct InfiniteModeCalls {
    std::function<void()> EnableCrashScreenAnimation;
    std::function<void()> DisableCrashScreenAnimation;
    std::function<void()> LevelFailed;
    std::function<void(int)> SetCrashLifeNumber;
    std::function<bool()> GetLevelHasFailed;
    std::function<void(bool)> SetLevelHasFailed;
    std::function<float()> GetCameraDistance;
    std::function<void(float)> SetCameraDistance;
    std::function<void(float)> SetCameraSmooth;
    std::function<void(bool)> CameraAddBoost;
    // The endless bike: move it back onto the road after a crash, and stop its booster.
    std::function<void()> ResetBikePosition;
    std::function<void(bool)> SetAccelBoost;
};

}  // namespace nr
