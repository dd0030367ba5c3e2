#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "platform/object/TypeRegistry.h"
#include "services/RewardedAdStatus.h"

namespace nr {

class StandInAd;
class StandInBannerView;

// The ad component kept for the whole run: it starts the ad network, keeps a top banner, a
// medium rectangle, an interstitial, a rewarded interstitial and an app-open ad loaded, serves
// the request flags PPMAdCaller raises in the store once a frame (clearing each it serves), and
// reports a watched rewarded ad back through the store ("RewardWacthed" = 1). Every answer of
// the network is handled on the main thread.
class AdsCallerManager : public Component {
    NR_COMPONENT(AdsCallerManager, Component);

public:
    static AdsCallerManager* _instance;
    // The live instance; before any has woken, one found among the loaded objects (kept across
    // scene changes from then on).
    static AdsCallerManager* Instance();

    // Lifetime of a loaded app-open ad.
    std::chrono::hours APPOPEN_TIMEOUT{4};
    std::chrono::system_clock::time_point appOpenExpireTime{};
    bool isShowingAppOpenAd = false;
    bool otherAdsShowingBool = false;

    std::shared_ptr<StandInAd> appOpenAd;
    std::shared_ptr<StandInAd> interstitialAd;
    std::shared_ptr<StandInAd> rewardedInterstitialAd;
    std::shared_ptr<StandInBannerView> bannerView;
    std::shared_ptr<StandInBannerView> RectangleBanner;

    // Active unit identifiers, from the project's "adUnits" (the Android_ set, or the Test_ set
    // with useTestIDs).
    std::string AppId, BannerAdId, RectangleBannerAdId, InterstitialAdId, RewardedAdID, OpenAdId;
    bool UseBanner = true;
    bool Use2ndBannerBool = true;
    bool useTestIDs = false;
    static int BannerAdCounter;    // top banner: 0 idle or failed, 1 loading, 2 first load handled
    static int BannerAdCounter_2;  // the same for the medium rectangle
    int Bannercounter_1 = 0;       // failed loads of the top banner so far
    int Bannercounter_2 = 0;
    int RammmSize = 1024;
    std::string statusText;

    bool ShowInterStitialAd();
    void ShowBanner();
    void HideBanner();
    void ShowBanner_2();
    void HideBanner_2();
    void InitBanner();
    void RequestBanner_2();
    void RequestInterstitial();
    void RequestAndLoadRewardedInterstitialAd();
    void RewardedAdShowMultiple();
    void RewardedAdShow_Menu(int Adcounter);
    void RequestAndLoadAppOpenAd();
    void DestroyAppOpenAd();
    void ShowAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    void PrintStatus(const std::string& message);
    void DelaySett();

    // What a screen offering a rewarded ad can tell the player.
    RewardedAdStatus RewardedStatus() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ServeRequests();
    // Makes and loads the top banner (`top`) or the medium rectangle.
    void LoadBannerView(bool top);
    void OnNetworkReady();
    bool rewardedLoading_ = false;
};

}  // namespace nr
