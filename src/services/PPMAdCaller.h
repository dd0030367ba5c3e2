#pragma once
#include <string>

#include "platform/object/TypeRegistry.h"
#include "services/AdLocation.h"
#include "services/AdType.h"
#include "services/RewardedAdStatus.h"

namespace nr {

// The one way game code asks for ads: every request becomes integer flags in the save store
// (1 pending, 0 served or none), which the ad components poll once a frame and serve. Nothing
// here shows an ad or waits for one.
class PPMAdCaller : public Component {
    NR_COMPONENT(PPMAdCaller, Component);

public:
    // Store key of the last requested placement's name.
    static constexpr const char* ADLOCATIONKEY = "AdLocation";
    // The last placement asked for (a close request never replaces it); memory only.
    static AdLocation lastAdLocation;
    // What the ad component says of the rewarded ad, written by it once a frame (memory only):
    // a screen that offers one tells the player when it cannot be had.
    static RewardedAdStatus rewardedAdStatus;
    int GetBannerPosition = 0;

    static void SetAdCall(AdType adType, AdLocation adLocation, bool onOrNot);
    static bool GetAdCall(AdType adType);
    static void SetAdCompleteCall(AdType adType, bool onOrNot);
    static bool GetAdCompleteCall(AdType adType);
    static void ShowHideMrectBanner(bool on);
    static void ShowHideSmartBanner(bool on);
    static void ShowHideBanner(bool on);
    static void ShowMrectAndADPandHideSmart(bool on);
    static void RegenerateBannerAd();

    // Store key names of the per-type records.
    static std::string AdCallKey(AdType adType);
    static std::string AdCompleteCallKey(AdType adType);
};

}  // namespace nr
