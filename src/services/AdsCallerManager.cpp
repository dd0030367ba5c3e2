/*
 * Turns the ad requests that scenes leave as flags in the preference store into loads and showings
 * on the ad network. Awake keeps one instance and picks its unit ids, Start schedules DelaySett,
 * and the network's answer to that begins the first loads. From then on Update serves the flags
 * each frame and publishes the rewarded ad's status in PPMAdCaller. Network callbacks arrive on
 * another thread, so they hand their work to the main thread before touching members or the store.
 */
#include "services/AdsCallerManager.h"

#include "core/PrefKeys.h"
#include "platform/device/Device.h"
#include "platform/object/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/SceneManager.h"
#include "platform/object/StaticReset.h"
#include "platform/object/World.h"
#include "platform/store/PrefStore.h"
#include "services/AdNetworkStandIn.h"
#include "services/PPMAdCaller.h"

namespace nr {

AdsCallerManager* AdsCallerManager::_instance = nullptr;
// Phase of each banner: 0 before a load or after a failure, 1 while the first load of a new view
// is awaited, 2 once that load has come and the view was hidden.
int AdsCallerManager::BannerAdCounter = 0;
int AdsCallerManager::BannerAdCounter_2 = 0;

NR_STATIC_RESET(AdsCallerManager, {
    AdsCallerManager::_instance = nullptr;
    AdsCallerManager::BannerAdCounter = 0;
    AdsCallerManager::BannerAdCounter_2 = 0;
    PPMAdCaller::rewardedAdStatus = RewardedAdStatus::NoService;
});

namespace {

PrefStore& Store() { return PrefStore::Instance(); }

bool Reachable() { return Device::internetReachability() != NetworkReachability::NotReachable; }

// Loads and banner shows wait for the store services flag and the network.
bool Gated() { return Store().GetInt(PrefKeys::PServicesDB, 0) != 0 || !Reachable(); }

// A missing key reads as 0 and so allows rewarded ads; any value but 0 and 2 blocks them.
bool RewardedAllowed() {
    int lower = Store().GetInt(PrefKeys::LowerDvc, 0);
    return lower == 0 || lower == 2;
}

// Clears a pending flag; true when it was pending.
bool Take(const char* flag) {
    // Only an exact 1 counts as pending. The flag is cleared before the caller acts, so a request
    // is used up even when its ad cannot be shown.
    if (Store().GetInt(flag, 0) != 1) return false;
    Store().SetInt(flag, 0);
    return true;
}

// Runs `fn` on the main thread with the live instance, if there still is one.
template <class Fn>
void OnMain(Fn fn) {
    // The instance is looked up when the job runs, not when it is queued. If the manager is
    // destroyed in between, the work is dropped instead of reaching a dead object, which is why
    // callbacks here capture no `this`.
    AdNetworkStandIn::RunOnMainThread([fn = std::move(fn)]() mutable {
        if (AdsCallerManager* m = AdsCallerManager::_instance) fn(*m);
    });
}

std::string Unit(const char* key) {
    const auto& units = ProjectSettings::Get().adUnits;
    auto it = units.find(key);
    return it == units.end() ? std::string() : it->second;
}

}  // namespace

// Invoke names its methods by these strings ("DelaySett", "ShowBanner", "RequestInterstitial"), so
// a rename has to be made in both places.
void AdsCallerManager::Reflect(TypeBuilder<AdsCallerManager>& t) {
    t.Field("UseBanner", &AdsCallerManager::UseBanner);
    t.Field("Use2ndBannerBool", &AdsCallerManager::Use2ndBannerBool);
    t.Field("useTestIDs", &AdsCallerManager::useTestIDs);
    t.Field("Bannercounter_1", &AdsCallerManager::Bannercounter_1);
    t.Field("Bannercounter_2", &AdsCallerManager::Bannercounter_2);
    t.Field("otherAdsShowingBool", &AdsCallerManager::otherAdsShowingBool);
    t.Field("isShowingAppOpenAd", &AdsCallerManager::isShowingAppOpenAd);
    t.Field("RammmSize", &AdsCallerManager::RammmSize);
    t.Field("statusText", &AdsCallerManager::statusText);
    t.Method("ShowBanner", &AdsCallerManager::ShowBanner);
    t.Method("HideBanner", &AdsCallerManager::HideBanner);
    t.Method("ShowBanner_2", &AdsCallerManager::ShowBanner_2);
    t.Method("HideBanner_2", &AdsCallerManager::HideBanner_2);
    t.Method("InitBanner", &AdsCallerManager::InitBanner);
    t.Method("RequestBanner_2", &AdsCallerManager::RequestBanner_2);
    t.Method("RequestInterstitial", &AdsCallerManager::RequestInterstitial);
    t.Method("RequestAndLoadRewardedInterstitialAd", &AdsCallerManager::RequestAndLoadRewardedInterstitialAd);
    t.Method("RewardedAdShowMultiple", &AdsCallerManager::RewardedAdShowMultiple);
    t.Method("RewardedAdShow_Menu", &AdsCallerManager::RewardedAdShow_Menu);
    t.Method("RequestAndLoadAppOpenAd", &AdsCallerManager::RequestAndLoadAppOpenAd);
    t.Method("ShowAppOpenAd", &AdsCallerManager::ShowAppOpenAd);
    t.Method("DelaySett", &AdsCallerManager::DelaySett);
}

// Can adopt a manager whose Awake has not run yet. Awake then finds `_instance` equal to itself
// and still does its full setup. Returns null when there is no world or no manager in it.
AdsCallerManager* AdsCallerManager::Instance() {
    if (_instance) return _instance;
    World* world = World::Current();
    AdsCallerManager* found = world ? world->FindObjectOfType<AdsCallerManager>(true) : nullptr;
    if (found) {
        _instance = found;
        Object::DontDestroyOnLoad(found->gameObject());
    }
    return found;
}

void AdsCallerManager::Awake() {
    if (_instance && _instance != this) {
        // The one kept from an earlier scene serves; this scene's copy goes.
        Object::Destroy(gameObject());
        return;
    }
    // With useTestIDs the key "BannerAdId" becomes "Test_BannerAdId", otherwise
    // "Android_BannerAdId". The app id and the app-open id are read from the Android set in both
    // cases.
    const char* set = useTestIDs ? "Test_" : "Android_";
    auto id = [&](const char* key) { return Unit((std::string(set) + key).c_str()); };
    AppId = Unit("Android_AppId");
    BannerAdId = id("BannerAdId");
    RectangleBannerAdId = useTestIDs ? id("BannerAdId") : id("RectangleBannerAdId");
    InterstitialAdId = id("InterstitialAdId");
    RewardedAdID = id("RewardedAdID");
    OpenAdId = Unit("Android_OpenAdId");
    if (!useTestIDs) RammmSize = 1024;
    // Only the kept instance clears the result: a later scene's copy would wipe a reward
    // that has not been read yet.
    Store().SetInt(PrefKeys::RewardWacthed, 0);
    _instance = this;
    Object::DontDestroyOnLoad(gameObject());
}

void AdsCallerManager::OnDestroy() {
    // A duplicate removed by Awake also ends here and must not clear the pointer to the kept
    // manager.
    if (_instance != this) return;
    _instance = nullptr;
    PPMAdCaller::rewardedAdStatus = RewardedAdStatus::NoService;
}

void AdsCallerManager::Start() {
    if (_instance != this) return;
    // The counters are static, so they would otherwise carry over from an earlier manager.
    BannerAdCounter = 0;
    BannerAdCounter_2 = 0;
    Invoke("DelaySett", 0.2f);
}

void AdsCallerManager::DelaySett() {
    AdNetworkStandIn::Initialize([] { OnMain([](AdsCallerManager& m) { m.OnNetworkReady(); }); });
}

// Each request checks the gate itself, so a call made here while gated loads nothing. The
// rectangle needs both banner switches.
void AdsCallerManager::OnNetworkReady() {
    if (RewardedAllowed()) RequestAndLoadRewardedInterstitialAd();
    if (UseBanner) {
        InitBanner();
        if (Use2ndBannerBool) RequestBanner_2();
    }
    RequestInterstitial();
    RequestAndLoadAppOpenAd();
}

void AdsCallerManager::Update() {
    if (_instance != this) return;
    ServeRequests();
    // Published after the requests are served, so the status reflects what this frame did.
    PPMAdCaller::rewardedAdStatus = RewardedStatus();
}

// The || stops at the first pending flag. With pause and level-complete both set, this frame
// clears the pause flag and shows for it, and level-complete is served on the next frame.
void AdsCallerManager::ServeRequests() {
    // At most one interstitial a frame; the others stay pending for the next frames.
    if (Take(PrefKeys::PauseAdCallDB) || Take(PrefKeys::LvlCompleteAdCallDB) || Take(PrefKeys::LvlFailedAdCallDB))
        ShowInterStitialAd();
    // Show is served before hide in each pair, so when both are pending the hide wins.
    if (Take(PrefKeys::MRECAdCallDBShow)) ShowBanner_2();
    if (Take(PrefKeys::MRECAdCallDBHide)) HideBanner_2();
    // There is no separate smart banner here: both pairs drive the top banner.
    if (Take(PrefKeys::SmartBannerAdCallDBShow)) ShowBanner();
    if (Take(PrefKeys::SmartBannerAdCallDBHide)) HideBanner();
    if (Take(PrefKeys::BannerAdCallDBShow)) ShowBanner();
    if (Take(PrefKeys::BannerAdCallDBHide)) HideBanner();
    Take(PrefKeys::BannerAdRegenerate);
    if (Take(PrefKeys::RewardAdCallDB)) RewardedAdShowMultiple();
}

// The order of the tests is the priority. Showing comes before the store flags, so an ad already
// up is still reported when they change. Before the network has started the answer is Loading;
// after a failed load it is NotAvailable.
RewardedAdStatus AdsCallerManager::RewardedStatus() const {
    if (!Reachable()) return RewardedAdStatus::Offline;
    // Compared by address, so an interstitial or app-open ad on screen does not count as the
    // rewarded one.
    if (StandInAd* shown = AdNetworkStandIn::OnScreen(); shown && shown == rewardedInterstitialAd.get())
        return RewardedAdStatus::Showing;
    if (!RewardedAllowed() || Store().GetInt(PrefKeys::PServicesDB, 0) != 0) return RewardedAdStatus::NotAvailable;
    if (rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd()) return RewardedAdStatus::Ready;
    if (rewardedLoading_ || !AdNetworkStandIn::initialized()) return RewardedAdStatus::Loading;
    return RewardedAdStatus::NotAvailable;
}

// An ad can be shown once, so a successful showing schedules the next load 5 seconds on. Returns
// false, with no load started, when none is ready.
bool AdsCallerManager::ShowInterStitialAd() {
    if (!interstitialAd || !interstitialAd->CanShowAd()) {
        otherAdsShowingBool = false;
        return false;
    }
    otherAdsShowingBool = true;
    interstitialAd->Show();
    Invoke("RequestInterstitial", 5.0f);
    return true;
}

void AdsCallerManager::ShowBanner() {
    if (Gated()) return;
    if (bannerView) bannerView->Show();
}

// Hiding skips the gate, so a banner can still be taken down after the network is lost.
void AdsCallerManager::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdsCallerManager::ShowBanner_2() {
    if (Gated() || !Use2ndBannerBool) return;
    if (RectangleBanner) RectangleBanner->Show();
}

void AdsCallerManager::HideBanner_2() {
    if (Use2ndBannerBool && RectangleBanner) RectangleBanner->Hide();
}

void AdsCallerManager::InitBanner() {
    if (Gated()) return;
    LoadBannerView(true);
}

void AdsCallerManager::RequestBanner_2() {
    if (!Use2ndBannerBool || Gated()) return;
    LoadBannerView(false);
}

// Serves both banners: `top` picks the member, the counter, the format and the unit id. The old
// view is destroyed before it is replaced, because the network's thread may still hold it and
// reads its destroyed flag.
void AdsCallerManager::LoadBannerView(bool top) {
    std::shared_ptr<StandInBannerView>& view = top ? bannerView : RectangleBanner;
    (top ? BannerAdCounter : BannerAdCounter_2) = 1;
    if (view) view->Destroy();
    view = top ? AdNetworkStandIn::CreateBannerView(AdFormat::Banner, BannerAdId, StandInBannerView::Anchor::TopRight)
               : AdNetworkStandIn::CreateBannerView(AdFormat::MediumRectangle, RectangleBannerAdId,
                                                    StandInBannerView::Anchor::BottomLeft);
    view->OnBannerAdLoaded = [top] {
        OnMain([top](AdsCallerManager& m) {
            // Each is hidden when its first load completes; the top banner is then shown 2 s
            // after every load, the rectangle only when a request asks for it.
            if (top) m.Invoke("ShowBanner", 2.0f);
            int& phase = top ? BannerAdCounter : BannerAdCounter_2;
            if (phase != 1) return;
            if (top) m.HideBanner();
            else m.HideBanner_2();
            phase = 2;
        });
    };
    view->OnBannerAdLoadFailed = [top](const AdLoadError& e) {
        OnMain([top, e](AdsCallerManager& m) {
            m.PrintStatus(std::string(top ? "Banner" : "Medium rectangle") + " failed to load: " + e.message);
            (top ? BannerAdCounter : BannerAdCounter_2) = 0;
            // Three loads at most in the component's life.
            if (++(top ? m.Bannercounter_1 : m.Bannercounter_2) > 2) return;
            // Counting from 0, the first and second failures make the counter 1 and 2 and load
            // again; the third makes it 3 and stops. A successful load does not reset it.
            if (top) m.InitBanner();
            else m.RequestBanner_2();
        });
    };
    // Comes last, since the answer arrives on another thread and could beat callbacks set after
    // it.
    view->LoadAd();
}

void AdsCallerManager::RequestInterstitial() {
    if (Gated()) return;
    // The old ad is dropped before the load, so until the answer comes ShowInterStitialAd finds
    // nothing. A gated call returns earlier and keeps it.
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
    AdNetworkStandIn::Load(
        AdFormat::Interstitial, InterstitialAdId, [](std::shared_ptr<StandInAd> ad, std::optional<AdLoadError> error) {
            // Captured by value: the shared pointer keeps the ad alive until the main thread takes
            // it.
            OnMain([ad, error](AdsCallerManager& m) {
                if (error) {
                    m.PrintStatus("Interstitial failed to load: " + error->message);
                    return;
                }
                // AdScreenShow becomes 0 for an answer with neither ad nor error and 1 for a
                // loaded ad; an error leaves it as it was.
                if (!ad) {
                    Store().SetInt(PrefKeys::AdScreenShow, 0);
                    return;
                }
                Store().SetInt(PrefKeys::AdScreenShow, 1);
                m.interstitialAd = ad;
                auto shown = [] { OnMain([](AdsCallerManager& o) { o.otherAdsShowingBool = true; }); };
                ad->OnAdOpened = shown;
                ad->OnAdClosed = shown;
            });
        });
}

void AdsCallerManager::RequestAndLoadRewardedInterstitialAd() {
    // One load at a time: the reward and the close of the same showing both ask for the next.
    if (Gated() || rewardedLoading_) return;
    rewardedLoading_ = true;
    AdNetworkStandIn::Load(
        AdFormat::RewardedInterstitial, RewardedAdID,
        [](std::shared_ptr<StandInAd> ad, std::optional<AdLoadError> error) {
            OnMain([ad, error](AdsCallerManager& m) {
                // Cleared first, on failure as well, because a flag left set would block every
                // later load.
                m.rewardedLoading_ = false;
                if (error || !ad) {
                    m.PrintStatus("Rewarded ad failed to load: " + (error ? error->message : std::string("no ad")));
                    return;
                }
                m.rewardedInterstitialAd = ad;
                // The next ad is loaded on close whether or not the reward was paid. The callback
                // captures nothing, so the ad does not keep itself alive through it.
                ad->OnAdClosed = [] {
                    OnMain([](AdsCallerManager& o) {
                        o.otherAdsShowingBool = true;
                        o.RequestAndLoadRewardedInterstitialAd();
                    });
                };
            });
        });
}

// A paid showing sets RewardWacthed to 1 and adds 500 coins, so 200 become 700; the balance is
// read when the reward arrives, not when the ad opens. With no ad ready, nothing is paid and
// otherAdsShowingBool goes false.
void AdsCallerManager::RewardedAdShowMultiple() {
    if (RewardedAllowed() && Reachable()) {
        if (rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd()) {
            otherAdsShowingBool = true;
            rewardedInterstitialAd->Show([](int) {
                OnMain([](AdsCallerManager& m) {
                    Store().SetInt(PrefKeys::RewardWacthed, 1);
                    Store().SetInt(PrefKeys::coins, Store().GetInt(PrefKeys::coins, 0) + 500);
                    m.RequestAndLoadRewardedInterstitialAd();
                });
            });
            return;
        }
        // Nothing loaded: this showing is dropped and a load starts.
        RequestAndLoadRewardedInterstitialAd();
    }
    otherAdsShowingBool = false;
}

// `Adcounter` picks the reward: 1 adds 1000 to PocketCash and sets RewardWacthed to 2, 0 only sets
// RewardWacthed to 1, and other values pay nothing.
void AdsCallerManager::RewardedAdShow_Menu(int Adcounter) {
    if (!RewardedAllowed() || Store().GetInt(PrefKeys::PServicesDB, 0) != 0) return;
    if (Reachable() && rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd()) {
        // Held by shared pointer because copies of the callback must see the same counter; a plain
        // captured int would be separate in each copy.
        auto counter = std::make_shared<int>(Adcounter);
        rewardedInterstitialAd->Show([counter](int) {
            // Bypasses OnMain because the payment touches the world and the store but not the
            // manager. It is paid only if scene 1 is active when the job runs.
            AdNetworkStandIn::RunOnMainThread([counter] {
                World* world = World::Current();
                if (!world || world->scenes().activeSceneIndex() != 1) return;
                if (*counter == 1) {
                    Store().SetInt(PrefKeys::PocketCash, Store().GetInt(PrefKeys::PocketCash, 0) + 1000);
                    Store().SetInt(PrefKeys::RewardWacthed, 2);
                } else if (*counter == 0) {
                    Store().SetInt(PrefKeys::RewardWacthed, 1);
                }
                *counter = 2;  // a second reward of the same showing pays nothing
            });
        });
        return;
    }
    RequestAndLoadRewardedInterstitialAd();
    otherAdsShowingBool = false;
}

void AdsCallerManager::RequestAndLoadAppOpenAd() {
    if (Gated()) return;
    DestroyAppOpenAd();
    AdNetworkStandIn::Load(
        AdFormat::AppOpen, OpenAdId, [](std::shared_ptr<StandInAd> ad, std::optional<AdLoadError> error) {
            OnMain([ad, error](AdsCallerManager& m) {
                if (error || !ad) return;
                m.appOpenAd = ad;
                // The lifetime counts from the moment the main thread takes the ad, not from the
                // request.
                m.appOpenExpireTime = std::chrono::system_clock::now() + m.APPOPEN_TIMEOUT;
                ad->OnAdOpened = [] { OnMain([](AdsCallerManager& o) { o.isShowingAppOpenAd = true; }); };
                ad->OnAdClosed = [] { OnMain([](AdsCallerManager& o) { o.isShowingAppOpenAd = false; }); };
            });
        });
}

void AdsCallerManager::DestroyAppOpenAd() {
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd.reset();
}

bool AdsCallerManager::IsAppOpenAdAvailable() const {
    return appOpenAd && appOpenAd->CanShowAd() && std::chrono::system_clock::now() < appOpenExpireTime;
}

// With no usable ad, or an expired one, this call only starts a load. The ad is not shown when it
// arrives; a later call shows it.
void AdsCallerManager::ShowAppOpenAd() {
    if (isShowingAppOpenAd) return;
    if (IsAppOpenAdAvailable()) appOpenAd->Show();
    else RequestAndLoadAppOpenAd();
}

void AdsCallerManager::PrintStatus(const std::string& message) {
    Debug::Log("Ads: " + message);
    statusText = message;
}

}  // namespace nr
