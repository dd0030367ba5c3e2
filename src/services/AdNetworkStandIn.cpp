/*
 * Acts as an ad network inside the program: load requests are answered after a set delay with an
 * ad, a banner event or an error. Answer picks the outcome at the moment of the request, and Post
 * delivers it from a separate network thread, where the callbacks run. Work meant for the main
 * thread goes through RunOnMainThread into a queue that Pump empties. Pump also counts down the
 * time of the single full-screen ad, which decides when it may close and whether it pays a reward.
 */
#include "services/AdNetworkStandIn.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/device/Device.h"
#include "platform/object/StaticReset.h"
#include "services/AdStandInScreen.h"

namespace nr {

namespace {

using Clock = std::chrono::steady_clock;

// The network's own thread: jobs run at their due time, in order; a reset drops the jobs of
// the run before it (their generation is old).
struct NetworkThread {
    struct Job {
        unsigned generation;
        std::function<void()> fn;
    };
    std::mutex m;
    std::condition_variable cv;
    // Sorted by due time, and jobs with equal times keep the order in which they were posted.
    // CloseOnScreen relies on this to deliver the reward before the close.
    std::multimap<Clock::time_point, Job> jobs;
    // Guarded by m like the jobs, as it is filled from the network thread and emptied by Pump.
    std::vector<std::function<void()>> mainQueue;
    unsigned generation = 0;
    // True while a job runs outside the lock, when it is no longer in jobs but not finished
    // either; Settle needs both facts.
    bool busy = false;
    bool stop = false;
    std::thread thread;

    ~NetworkThread() {
        {
            // Set under the lock so that Run cannot miss it between its test and its wait. The
            // join happens after the lock is released, since Run needs the lock to leave its loop.
            std::lock_guard lk(m);
            stop = true;
        }
        cv.notify_all();
        if (thread.joinable()) thread.join();
    }

    // A negative delay counts as 0. The thread is started by the first post, under the lock, so
    // two callers cannot both start it.
    void Post(std::function<void()> fn, float delaySeconds) {
        auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<float>(std::max(0.0f, delaySeconds)));
        {
            std::lock_guard lk(m);
            jobs.emplace(due, Job{generation, std::move(fn)});
            if (!thread.joinable()) thread = std::thread([this] { Run(); });
        }
        // The new job may be due before the one the thread is sleeping for, so the thread has to
        // wake and look again.
        cv.notify_all();
    }

    void Run() {
        std::unique_lock lk(m);
        while (!stop) {
            if (jobs.empty()) {
                cv.wait(lk);
                continue;
            }
            auto it = jobs.begin();
            // After each wait the loop starts over, because the first job may have changed or been
            // dropped in the meantime.
            if (it->first > Clock::now()) {
                cv.wait_until(lk, it->first);
                continue;
            }
            Job job = std::move(it->second);
            jobs.erase(it);
            if (job.generation != generation) continue;
            busy = true;
            // The job runs unlocked, so it can call Post or RunOnMainThread itself, both of which
            // take the same mutex.
            lk.unlock();
            job.fn();
            lk.lock();
            busy = false;
            cv.notify_all();
        }
    }

    // Blocks until no job is queued or running, which includes waiting out delays not yet due.
    // Functions in mainQueue are left for Pump. Must not be called from a job, as busy would then
    // stay true.
    void Settle() {
        std::unique_lock lk(m);
        cv.wait(lk, [this] { return jobs.empty() && !busy; });
    }

    // Empties both queues without waiting; a job that is already running goes on to its end.
    void Drop() {
        std::lock_guard lk(m);
        ++generation;
        jobs.clear();
        mainQueue.clear();
    }
};

NetworkThread& Net() {
    static NetworkThread net;
    return net;
}

// An unset variable or an unknown value means that ads fill; the match is exact, including case.
AdFill FillFromEnvironment() {
    const char* v = std::getenv("NR_AD_FILL");
    std::string_view s = v ? v : "";
    if (s == "nofill") return AdFill::NoFill;
    if (s == "fail") return AdFill::Fail;
    return AdFill::Fill;
}

bool Rewarded(AdFormat f) { return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial; }

// Main-thread state of what is on screen.
std::atomic<bool> g_initialized{false};
std::shared_ptr<StandInAd> g_onScreen;
float g_remaining = 0.0f;
std::vector<std::weak_ptr<StandInBannerView>> g_banners;

}  // namespace

AdFill AdNetworkStandIn::fill = FillFromEnvironment();
float AdNetworkStandIn::loadSeconds = 1.0f;
float AdNetworkStandIn::rewardSeconds = 5.0f;
float AdNetworkStandIn::interstitialCloseSeconds = 2.0f;

NR_STATIC_RESET(AdNetworkStandIn, { AdNetworkStandIn::Reset(); });

void AdNetworkStandIn::Reset() {
    // The queues go first, so that jobs waiting from the earlier run do not act on the state set
    // up below.
    Net().Drop();
    fill = FillFromEnvironment();
    loadSeconds = 1.0f;
    rewardSeconds = 5.0f;
    interstitialCloseSeconds = 2.0f;
    g_initialized = false;
    g_onScreen.reset();
    g_remaining = 0.0f;
    g_banners.clear();
}

void AdNetworkStandIn::Post(std::function<void()> fn, float delaySeconds) { Net().Post(std::move(fn), delaySeconds); }

void AdNetworkStandIn::RunOnMainThread(std::function<void()> fn) {
    NetworkThread& n = Net();
    std::lock_guard lk(n.m);
    n.mainQueue.push_back(std::move(fn));
}

void AdNetworkStandIn::Settle() { Net().Settle(); }

void AdNetworkStandIn::Initialize(std::function<void()> onDone) {
    AdStandInScreen::Ensure();
    Post(
        [onDone = std::move(onDone)] {
            // Set ahead of the callback, so code in onDone already sees initialized() as true.
            // Both happen on the network thread, which is why the flag is atomic.
            g_initialized = true;
            if (onDone) onDone();
        },
        0.1f * loadSeconds);
}

bool AdNetworkStandIn::initialized() { return g_initialized; }

// An empty result means success. Lack of a network is reported first, then a missing unit id, and
// only then does the fill setting count.
std::optional<AdLoadError> AdNetworkStandIn::Answer(const std::string& unitId) {
    if (Device::internetReachability() == NetworkReachability::NotReachable) return AdLoadError{2, "Network error"};
    if (unitId.empty()) return AdLoadError{1, "Invalid request: no ad unit"};
    switch (fill) {
        case AdFill::Fill:
            return std::nullopt;
        case AdFill::NoFill:
            return AdLoadError{3, "No fill"};
        case AdFill::Fail:
            return AdLoadError{0, "Internal error"};
    }
    return std::nullopt;
}

void AdNetworkStandIn::Load(AdFormat format, const std::string& unitId, FullScreenLoaded onLoaded) {
    // Decided now and not at delivery: changing fill during the delay does not affect a load
    // already under way.
    std::optional<AdLoadError> error = Answer(unitId);
    Post(
        [format, unitId, error, onLoaded = std::move(onLoaded)] {
            if (!onLoaded) return;
            if (error) {
                onLoaded(nullptr, error);
                return;
            }
            auto ad = std::make_shared<StandInAd>();
            ad->format = format;
            ad->unitId = unitId;
            onLoaded(ad, std::nullopt);
        },
        loadSeconds);
}

std::shared_ptr<StandInBannerView> AdNetworkStandIn::CreateBannerView(AdFormat format, const std::string& unitId,
                                                                      StandInBannerView::Anchor anchor) {
    auto view = std::make_shared<StandInBannerView>();
    view->format = format;
    view->unitId = unitId;
    view->anchor = anchor;
    std::erase_if(g_banners, [](const std::weak_ptr<StandInBannerView>& w) { return w.expired(); });
    // LoadAd finds the view's weak pointer through this list, so a view that is not in it gets no
    // load events.
    g_banners.push_back(view);
    AdStandInScreen::Ensure();
    return view;
}

const std::vector<std::weak_ptr<StandInBannerView>>& AdNetworkStandIn::BannerViews() { return g_banners; }

void AdNetworkStandIn::Pump(float realDt) {
    std::vector<std::function<void()>> run;
    {
        NetworkThread& n = Net();
        std::lock_guard lk(n.m);
        // Taken out in one swap and run without the lock, so the functions may queue more work,
        // which then waits for the next Pump.
        run.swap(n.mainQueue);
    }
    for (auto& fn : run) fn();
    // Counted after the queued functions, so an ad shown by one of them loses this step at once: 5
    // seconds and a step of 0.1 leave 4.9.
    if (g_onScreen) g_remaining = std::max(0.0f, g_remaining - realDt);
}

StandInAd* AdNetworkStandIn::OnScreen() { return g_onScreen.get(); }
float AdNetworkStandIn::OnScreenRemaining() { return g_onScreen ? g_remaining : 0.0f; }

bool AdNetworkStandIn::OnScreenCanClose() {
    // A rewarded ad can be left at any time (without its reward); an interstitial after a moment.
    return g_onScreen && (Rewarded(g_onScreen->format) || g_remaining <= 0.0f);
}

void AdNetworkStandIn::CloseOnScreen() {
    if (!OnScreenCanClose()) return;
    // Moved into a local that the posted callbacks share, which keeps the ad alive until they have
    // run and frees the screen for another ad.
    std::shared_ptr<StandInAd> ad = std::move(g_onScreen);
    g_onScreen.reset();
    // Has to be read before g_remaining is cleared. A rewarded ad closed with 2 seconds left does
    // close, but pays nothing.
    bool paid = Rewarded(ad->format) && g_remaining <= 0.0f;
    g_remaining = 0.0f;
    // The reward comes before the close, as on the phone.
    if (paid && ad->onReward) Post([ad] { ad->onReward(kRewardAmount); }, 0.0f);
    Post(
        [ad] {
            if (ad->OnAdClosed) ad->OnAdClosed();
        },
        0.0f);
}

// The ad must be owned by a shared_ptr, or shared_from_this throws. If another ad is on screen or
// this one cannot be shown, the failure event is posted and the state stays as it was.
void StandInAd::Show(std::function<void(int)> reward) {
    if (!CanShowAd() || g_onScreen) {
        // The callback is copied rather than the ad, so it can still be called if the ad is gone
        // by then.
        std::function<void()> failed = OnAdFailedToShow;
        AdNetworkStandIn::Post(
            [failed] {
                if (failed) failed();
            },
            0.0f);
        return;
    }
    shown = true;
    onReward = std::move(reward);
    g_onScreen = shared_from_this();  // kept alive while it shows, whoever drops it
    // An app-open ad starts at 0 and can be closed at once. For a rewarded ad the time decides on
    // the reward, not on closing.
    g_remaining = Rewarded(format)              ? AdNetworkStandIn::rewardSeconds
                  : format == AdFormat::AppOpen ? 0.0f
                                                : AdNetworkStandIn::interstitialCloseSeconds;
    std::function<void()> opened = OnAdOpened;
    AdNetworkStandIn::Post(
        [opened] {
            if (opened) opened();
        },
        0.0f);
}

// Only marks the ad; one that is on screen stays there until CloseOnScreen or Reset.
void StandInAd::Destroy() { destroyed = true; }

void StandInBannerView::LoadAd() {
    std::optional<AdLoadError> error = AdNetworkStandIn::Answer(unitId);
    // Held weakly so that a pending load does not keep a dropped view alive; the job then finds
    // nothing and ends without an event.
    std::weak_ptr<StandInBannerView> self;
    for (const auto& w : g_banners)
        if (auto s = w.lock(); s.get() == this) self = s;
    AdNetworkStandIn::Post(
        [self, error] {
            auto view = self.lock();
            if (!view || view->destroyed) return;
            if (error) {
                if (view->OnBannerAdLoadFailed) view->OnBannerAdLoadFailed(*error);
                return;
            }
            // The view's own state changes on the main thread, ahead of anything the loaded
            // event hands to the main thread.
            AdNetworkStandIn::RunOnMainThread([self] {
                if (auto v = self.lock()) {
                    v->loaded = true;
                    v->visible = true;
                }
            });
            if (view->OnBannerAdLoaded) view->OnBannerAdLoaded();
        },
        AdNetworkStandIn::loadSeconds);
}

// Has no effect before the load has finished or after Destroy: visible then ends up false.
void StandInBannerView::Show() { visible = loaded && !destroyed; }
void StandInBannerView::Hide() { visible = false; }
void StandInBannerView::Destroy() {
    destroyed = true;
    visible = false;
}

}  // namespace nr
