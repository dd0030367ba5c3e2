#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nr {

// The formats the ad network serves.
enum class AdFormat { Banner, MediumRectangle, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

// How the stand-in network answers loads: with an ad, with no ad to give, or with an error.
enum class AdFill { Fill, NoFill, Fail };

struct AdLoadError {
    int code = 0;
    std::string message;
};

// A loaded full-screen ad (interstitial, rewarded, rewarded interstitial or app-open). Its events
// arrive on the network's own thread, as a phone SDK's do.
class StandInAd : public std::enable_shared_from_this<StandInAd> {
public:
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    std::function<void()> OnAdOpened;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdFailedToShow;

    // Loaded, not shown yet and not destroyed: an ad is shown once.
    bool CanShowAd() const { return !shown && !destroyed; }
    // Puts the ad over the whole screen. A rewarded format pays `onReward` (amount) when the
    // player closes it after its countdown; closed earlier, it pays nothing.
    void Show(std::function<void(int)> onReward = {});
    void Destroy();

    bool shown = false;
    bool destroyed = false;
    std::function<void(int)> onReward;
};

// A banner or medium-rectangle view, drawn while it is loaded and shown.
class StandInBannerView {
public:
    enum class Anchor { TopRight, BottomLeft };
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    Anchor anchor = Anchor::TopRight;
    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdLoadError&)> OnBannerAdLoadFailed;

    // A view shows itself when a load completes, as the SDK's banner views do.
    void LoadAd();
    void Show();
    void Hide();
    void Destroy();

    bool loaded = false;
    bool visible = false;
    std::atomic<bool> destroyed{false};  // also read by the network's thread
};

// The ad network as the game meets it on the desktop, where no real network can be reached:
// initialisation, loads that take a while and answer from another thread, one full-screen ad
// at a time over everything (interstitial with a close button, rewarded with a countdown to its
// reward) and placeholder banners. What loads answer is set by `fill` (tests) or by the
// environment variable NR_AD_FILL = fill | nofill | fail; with no network every load fails.
class AdNetworkStandIn {
public:
    static AdFill fill;
    static float loadSeconds;               // real seconds a load takes
    static float rewardSeconds;             // real seconds a rewarded ad runs before it pays
    static float interstitialCloseSeconds;  // real seconds before an interstitial can be closed
    static constexpr int kRewardAmount = 1;

    using FullScreenLoaded = std::function<void(std::shared_ptr<StandInAd>, std::optional<AdLoadError>)>;

    // Starts the network; `onDone` runs on the network's thread.
    static void Initialize(std::function<void()> onDone);
    static bool initialized();
    static void Load(AdFormat format, const std::string& unitId, FullScreenLoaded onLoaded);
    static std::shared_ptr<StandInBannerView> CreateBannerView(AdFormat format, const std::string& unitId,
                                                               StandInBannerView::Anchor anchor);
    // The SDK's main-thread executor: `fn` runs at the next Pump.
    static void RunOnMainThread(std::function<void()> fn);

    // Main thread, once a frame (the on-screen layer calls it): runs what was handed to the main
    // thread and advances the full-screen ad's countdown by `realDt` seconds.
    static void Pump(float realDt);
    // Waits until every job of the network's thread has run (tests, with loadSeconds 0).
    static void Settle();

    // The full-screen ad on screen, if any; the seconds left of its countdown (rewarded) or
    // before it can be closed (interstitial).
    static StandInAd* OnScreen();
    static float OnScreenRemaining();
    static bool OnScreenCanClose();
    // The close button or the back key.
    static void CloseOnScreen();
    static const std::vector<std::weak_ptr<StandInBannerView>>& BannerViews();

    static void Reset();

private:
    friend class StandInAd;
    friend class StandInBannerView;
    static void Post(std::function<void()> fn, float delaySeconds);
    static std::optional<AdLoadError> Answer(const std::string& unitId);
};

}  // namespace nr
