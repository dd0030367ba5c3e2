/*
 * Turns ad requests into integer flags and records in the preference store, and reads the per-type
 * records back. SetAdCall does the main work: it raises the flag for the ad type, remembers the
 * placement and writes the type's own record; the ShowHide calls pass it fixed types and
 * placements. Request flags are only raised here, so whoever serves them has to clear them. The
 * last placement and the rewarded ad's status are static and return to their initial values
 * through the static reset.
 */
#include "services/PPMAdCaller.h"

#include <iterator>
#include <string_view>

#include "platform/object/StaticReset.h"
#include "core/PrefKeys.h"
#include "platform/store/PrefStore.h"

namespace nr {

namespace {
void Raise(std::string_view key) { PrefStore::Instance().SetInt(key, 1); }
}  // namespace

AdLocation PPMAdCaller::lastAdLocation = AdLocation::MainMenu;
RewardedAdStatus PPMAdCaller::rewardedAdStatus = RewardedAdStatus::NoService;

NR_STATIC_RESET(PPMAdCallerLastLocation, {
    PPMAdCaller::lastAdLocation = AdLocation::MainMenu;
    PPMAdCaller::rewardedAdStatus = RewardedAdStatus::NoService;
});

// The text becomes part of the keys built by AdCallKey and AdCompleteCallKey, so after a rename
// the values saved under the old name are no longer found.
const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::Reward:
            return "Reward";
        case AdType::Banner:
            return "Banner";
        case AdType::SmartBanner:
            return "SmartBanner";
        case AdType::MREC:
            return "MREC";
    }
    return "Unknown";
}

const char* AdLocationName(AdLocation location) {
    // Indexed by the enumerator's integer value, so the order must match the declaration of
    // AdLocation.
    static const char* const names[] = {"MainMenu",         "LevelPause",      "LevelFail",
                                        "LevelClear",       "MenuReward",      "MenuVehUnlockReward",
                                        "LevelClearReward", "LevelSkipReward", "RewindReward",
                                        "CloseAd",          "MenuTestDrive",   "MREC",
                                        "Banner",           "SmartBanner",     "RevivePlayerReward"};
    int i = static_cast<int>(location);
    // With 15 names, 0 to 14 are valid; -1 or 15 gives "Unknown" instead of a read outside the
    // array.
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "Unknown";
}

void PPMAdCaller::Reflect(TypeBuilder<PPMAdCaller>& t) {
    t.Field("GetBannerPosition", &PPMAdCaller::GetBannerPosition);
}

std::string PPMAdCaller::AdCallKey(AdType adType) { return PrefKeys::AdCall(AdTypeName(adType)); }
std::string PPMAdCaller::AdCompleteCallKey(AdType adType) { return PrefKeys::AdCompleteCall(AdTypeName(adType)); }

void PPMAdCaller::SetAdCall(AdType adType, AdLocation adLocation, bool onOrNot) {
    switch (adType) {
        case AdType::Interstitial:
            // Only these four placements raise an interstitial flag; any other still updates the
            // placement and the record below.
            if (adLocation == AdLocation::MainMenu || adLocation == AdLocation::LevelClear)
                Raise(PrefKeys::LvlCompleteAdCallDB);
            else if (adLocation == AdLocation::LevelPause) Raise(PrefKeys::PauseAdCallDB);
            else if (adLocation == AdLocation::LevelFail) Raise(PrefKeys::LvlFailedAdCallDB);
            break;
        case AdType::Reward:
            Raise(PrefKeys::RewardAdCallDB);
            break;
        case AdType::Banner:
            // Show and hide are separate flags, and raising one leaves the other as it was, so
            // both can be pending at once.
            Raise(onOrNot ? PrefKeys::BannerAdCallDBShow : PrefKeys::BannerAdCallDBHide);
            break;
        case AdType::SmartBanner:
            Raise(onOrNot ? PrefKeys::SmartBannerAdCallDBShow : PrefKeys::SmartBannerAdCallDBHide);
            break;
        case AdType::MREC:
            Raise(onOrNot ? PrefKeys::MRECAdCallDBShow : PrefKeys::MRECAdCallDBHide);
            break;
    }
    // A close request keeps the earlier placement in memory, but the stored name below does become
    // "CloseAd".
    if (adLocation != AdLocation::CloseAd) lastAdLocation = adLocation;
    PrefStore::Instance().SetString(PrefKeys::AdLocation, AdLocationName(adLocation));
    PrefStore::Instance().SetInt(AdCallKey(adType), onOrNot ? 1 : 0);
}

// A missing record reads as 0, so a type that was never requested counts as off.
bool PPMAdCaller::GetAdCall(AdType adType) { return PrefStore::Instance().GetInt(AdCallKey(adType), 0) == 1; }

void PPMAdCaller::SetAdCompleteCall(AdType adType, bool onOrNot) {
    PrefStore::Instance().SetInt(AdCompleteCallKey(adType), onOrNot ? 1 : 0);
}

bool PPMAdCaller::GetAdCompleteCall(AdType adType) {
    return PrefStore::Instance().GetInt(AdCompleteCallKey(adType), 0) == 1;
}

void PPMAdCaller::ShowHideMrectBanner(bool on) { SetAdCall(AdType::MREC, AdLocation::MREC, on); }
void PPMAdCaller::ShowHideSmartBanner(bool on) { SetAdCall(AdType::SmartBanner, AdLocation::SmartBanner, on); }
void PPMAdCaller::ShowHideBanner(bool on) { SetAdCall(AdType::Banner, AdLocation::Banner, on); }

void PPMAdCaller::ShowMrectAndADPandHideSmart(bool on) {
    // The last of the three calls decides the placement that remains, SmartBanner, both in memory
    // and in the store.
    SetAdCall(AdType::MREC, AdLocation::MREC, on);
    SetAdCall(AdType::Banner, AdLocation::Banner, on);
    SetAdCall(AdType::SmartBanner, AdLocation::SmartBanner, on);
}

void PPMAdCaller::RegenerateBannerAd() { Raise(PrefKeys::BannerAdRegenerate); }

}  // namespace nr
