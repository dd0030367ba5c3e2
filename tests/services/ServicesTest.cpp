#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "platform/device/Device.h"
#include "platform/object/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"
#include "services/AdNetworkStandIn.h"
#include "services/AdStandInScreen.h"
#include "services/AdsCallerManager.h"
#include "services/CustomAnalytics.h"
#include "services/PPMAdCaller.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

TEST(PPMAdCaller, RequestsRaiseTheirFlagsAndRecordThePlacement) {
    struct Row {
        AdType type;
        AdLocation location;
        bool on;
        const char* raised;  // "" for none
        const char* typeName;
        bool movesLast;  // lastAdLocation follows the request
    };
    // The LevelFail row raises its flag even with `on` false, while the banner rows use `on` to
    // choose between the Show and the Hide flag.
    const Row rows[] = {
        {AdType::Interstitial, AdLocation::MainMenu, true, "LvlCompleteAdCallDB", "Interstitial", true},
        {AdType::Interstitial, AdLocation::LevelClear, true, "LvlCompleteAdCallDB", "Interstitial", true},
        {AdType::Interstitial, AdLocation::LevelPause, true, "PauseAdCallDB", "Interstitial", true},
        {AdType::Interstitial, AdLocation::LevelFail, false, "LvlFailedAdCallDB", "Interstitial", true},
        {AdType::Interstitial, AdLocation::CloseAd, false, "", "Interstitial", false},
        {AdType::Interstitial, AdLocation::MenuReward, true, "", "Interstitial", true},
        {AdType::Reward, AdLocation::MenuReward, false, "RewardAdCallDB", "Reward", true},
        {AdType::Banner, AdLocation::Banner, true, "BannerAdCallDBShow", "Banner", true},
        {AdType::Banner, AdLocation::Banner, false, "BannerAdCallDBHide", "Banner", true},
        {AdType::SmartBanner, AdLocation::SmartBanner, true, "SmartBannerAdCallDBShow", "SmartBanner", true},
        {AdType::MREC, AdLocation::MREC, false, "MRECAdCallDBHide", "MREC", true},
    };
    test::TestWorld tw;
    PrefStore& store = PrefStore::Instance();
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(AdTypeName(r.type)) + " at " + AdLocationName(r.location));
        store.DeleteAll();
        // No row uses RewindReward, so it serves as a marker: if it is still there after the call,
        // the request left lastAdLocation alone, as the CloseAd row expects.
        PPMAdCaller::lastAdLocation = AdLocation::RewindReward;
        PPMAdCaller::SetAdCall(r.type, r.location, r.on);
        // Exactly the expected flag, plus the two records every request writes.
        size_t expected = (*r.raised ? 1u : 0u) + 2u;
        // LevelClear gives 1 + 2 = 3 keys and CloseAd, which raises nothing, gives 2. Counting
        // keys also catches an extra flag that reading the expected one would miss.
        EXPECT_EQ(store.Count(), expected) << store.Snapshot().dump();
        if (*r.raised) {
            EXPECT_EQ(store.GetInt(r.raised), 1);
        }
        EXPECT_EQ(store.GetString("AdLocation"), AdLocationName(r.location));
        // The default of -1 tells a record that was never written from the 0 that an off request
        // writes.
        EXPECT_EQ(store.GetInt(std::string("AdCall_") + r.typeName, -1), r.on ? 1 : 0);
        EXPECT_EQ(PPMAdCaller::lastAdLocation, r.movesLast ? r.location : AdLocation::RewindReward);
    }
    store.DeleteAll();
    PPMAdCaller::ShowHideBanner(false);
    EXPECT_EQ(store.GetInt("BannerAdCallDBHide"), 1);
    EXPECT_FALSE(store.HasKey("BannerAdCallDBShow"));
    PPMAdCaller::SetAdCompleteCall(AdType::Reward, true);
    EXPECT_TRUE(PPMAdCaller::GetAdCompleteCall(AdType::Reward));
    EXPECT_EQ(store.GetInt("AdCompleteCall_Reward"), 1);
}

// The ad component on the stand-in network, whose loads answer at once; each Settle lets the
// network's thread finish and a frame hand its answers to the main thread.
class Ads : public ::testing::Test {
protected:
    // The times here set the waits in the tests: a run of 1.1 s passes the 1 s reward countdown,
    // and one of 0.6 s passes the 0.5 s before an interstitial can be closed. Forcing the
    // reachability keeps the result independent of the machine's own network.
    void SetUp() override {
        AdNetworkStandIn::loadSeconds = 0.0f;
        AdNetworkStandIn::rewardSeconds = 1.0f;
        AdNetworkStandIn::interstitialCloseSeconds = 0.5f;
        Device::reachabilityOverride = NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    // The override is static and would otherwise carry over into tests outside this fixture.
    void TearDown() override { Device::reachabilityOverride.reset(); }
    // The object stays inactive while the component is added, so UseBanner already has its value
    // when the object is activated.
    AdsCallerManager* Start(bool banner = true) {
        GameObject* go = tw->CreateObject("Ads");
        go->SetActive(false);
        auto* m = go->AddComponent<AdsCallerManager>();
        m->UseBanner = banner;
        go->SetActive(true);
        tw.Run(0.3);  // the network starts 0.2 s after the component
        Settle();
        return m;
    }
    // The order within a round matters: a frame stepped before the network's thread has finished
    // could miss the answer. Several rounds are run because an answer may lead to another load.
    void Settle(int rounds = 3) {
        for (int i = 0; i < rounds; ++i) {
            AdNetworkStandIn::Settle();
            tw.Step();
        }
    }
    // A flag that was never raised and one that was cleared both read as 0.
    static int Store(const char* key) { return PrefStore::Instance().GetInt(key, 0); }
    test::TestWorld tw;
};

TEST_F(Ads, ARewardedAdPaysOnlyWhenWatchedToItsEnd) {
    AdNetworkStandIn::fill = AdFill::NoFill;
    AdsCallerManager* m = Start();
    EXPECT_EQ(m->RewardedStatus(), RewardedAdStatus::NotAvailable);
    // Nothing loaded: the request is dropped (and cleared) and a new load starts.
    AdNetworkStandIn::fill = AdFill::Fill;
    PPMAdCaller::SetAdCall(AdType::Reward, AdLocation::RevivePlayerReward, true);
    tw.Step();
    EXPECT_EQ(Store("RewardAdCallDB"), 0);
    EXPECT_EQ(AdNetworkStandIn::OnScreen(), nullptr);
    // The dropped request has already started a load in the same frame, but its answer is not
    // handed over until Settle.
    EXPECT_EQ(PPMAdCaller::rewardedAdStatus, RewardedAdStatus::Loading);
    Settle();
    EXPECT_EQ(PPMAdCaller::rewardedAdStatus, RewardedAdStatus::Ready);

    // Skipped before its countdown ends: no reward, and the next one loads.
    PPMAdCaller::SetAdCall(AdType::Reward, AdLocation::RevivePlayerReward, true);
    tw.Step();
    ASSERT_NE(AdNetworkStandIn::OnScreen(), nullptr);
    EXPECT_EQ(PPMAdCaller::rewardedAdStatus, RewardedAdStatus::Showing);
    AdStandInScreen* screen = tw->FindObjectOfType<AdStandInScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->fullScreen->activeInHierarchy());
    AdNetworkStandIn::CloseOnScreen();
    Settle();
    // An absent key reads as 0 as well; the check for 1 after the watched ad shows that this is
    // the key the reward uses.
    EXPECT_EQ(Store("RewardWacthed"), 0);
    EXPECT_FALSE(screen->fullScreen->activeInHierarchy());
    ASSERT_EQ(PPMAdCaller::rewardedAdStatus, RewardedAdStatus::Ready);

    // Watched: the reward is written once the player closes it.
    PPMAdCaller::SetAdCall(AdType::Reward, AdLocation::RevivePlayerReward, true);
    // This goes just past the 1 s countdown with the ad still open, which separates earning the
    // reward from paying it out.
    tw.Run(1.1);
    EXPECT_NE(screen->countdownText->text.find("Reward earned"), std::string::npos) << screen->countdownText->text;
    EXPECT_EQ(Store("RewardWacthed"), 0) << "not before it is closed";
    AdNetworkStandIn::CloseOnScreen();
    Settle();
    EXPECT_EQ(Store("RewardWacthed"), 1);
    EXPECT_EQ(Store("coins"), 500);
    EXPECT_EQ(PPMAdCaller::rewardedAdStatus, RewardedAdStatus::Ready) << "the next one is loaded";

    Device::reachabilityOverride = NetworkReachability::NotReachable;
    tw.Step();
    EXPECT_EQ(PPMAdCaller::rewardedAdStatus, RewardedAdStatus::Offline);
}

TEST_F(Ads, OneInterstitialAFrameAndOnlyOnceItCanBeClosed) {
    Start();
    // A scale other than 1 shows which value comes back at the end: an ad that simply restored
    // what it found would leave 0.3 and fail the last check.
    Time::timeScale = 0.3f;
    PPMAdCaller::SetAdCall(AdType::Interstitial, AdLocation::LevelClear, true);
    PPMAdCaller::SetAdCall(AdType::Interstitial, AdLocation::LevelFail, true);
    // Both flags are up, yet one frame serves only the LevelClear request.
    tw.Step();
    ASSERT_NE(AdNetworkStandIn::OnScreen(), nullptr);
    EXPECT_EQ(Store("LvlCompleteAdCallDB"), 0);
    EXPECT_EQ(Store("LvlFailedAdCallDB"), 1) << "left for the next frame";
    tw.Step();
    EXPECT_EQ(Store("LvlFailedAdCallDB"), 0) << "served (dropped: the one loaded is on screen)";
    EXPECT_EQ(Time::timeScale, 0.0f) << "the game holds still under the ad";
    Time::timeScale = 1.0f;  // the game asks for normal time meanwhile (a scene loaded)
    tw.Step();
    EXPECT_EQ(Time::timeScale, 0.0f);
    AdNetworkStandIn::CloseOnScreen();
    EXPECT_NE(AdNetworkStandIn::OnScreen(), nullptr) << "not closable at once";
    // The time scale is 0 under the ad, so the 0.5 s wait must not be counted in scaled time.
    tw.Run(0.6);
    AdNetworkStandIn::CloseOnScreen();
    EXPECT_EQ(AdNetworkStandIn::OnScreen(), nullptr);
    tw.Step();
    EXPECT_EQ(Time::timeScale, 1.0f) << "what the game asked for last";
}

TEST_F(Ads, BannersHideOnTheirFirstLoadAndStopAfterThreeFailures) {
    AdsCallerManager* m = Start();
    ASSERT_TRUE(m->bannerView && m->RectangleBanner);
    EXPECT_TRUE(m->bannerView->loaded);
    EXPECT_FALSE(m->bannerView->visible) << "hidden when its first load completes";
    EXPECT_FALSE(m->RectangleBanner->visible);
    tw.Run(2.1);
    EXPECT_TRUE(m->bannerView->visible) << "shown 2 s after the load";
    EXPECT_FALSE(m->RectangleBanner->visible) << "the rectangle waits for a request";
    PPMAdCaller::ShowHideMrectBanner(true);
    tw.Step();
    EXPECT_TRUE(m->RectangleBanner->visible);
    AdStandInScreen* screen = tw->FindObjectOfType<AdStandInScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->mrec->activeInHierarchy());
    PPMAdCaller::ShowHideMrectBanner(false);
    tw.Step();
    EXPECT_FALSE(m->RectangleBanner->visible);

    AdNetworkStandIn::fill = AdFill::Fail;
    m->Bannercounter_1 = 0;
    m->InitBanner();
    // Six rounds are more than three failing loads need, so a fourth load would have the chance to
    // show up in the counter.
    Settle(6);
    EXPECT_EQ(m->Bannercounter_1, 3) << "three loads in all";
    EXPECT_EQ(AdsCallerManager::BannerAdCounter, 0);
}

TEST(CustomAnalytics, EventNamesCarryTheModeAndTheLevel) {
    test::TestWorld tw;
    std::string all;
    CustomAnalytics::onEvent = [&](const std::string& e) { all += e + "\n"; };
    // The number and the last letter follow the outcome, and the prefix follows the mode:
    // EndLevel(true, 4) gives "progression 2 4" and "L_4_C", FMEndLevel(false, 3) gives
    // "progression 3 FM_3" and "FM_L_3_F".
    CustomAnalytics::StartLevel(0);
    CustomAnalytics::EndLevel(true, 4);
    CustomAnalytics::FMEndLevel(false, 3);
    CustomAnalytics::IMStartLevel(4);
    CustomAnalytics::MMEndLevel(true, 1);
    CustomAnalytics::eventMessage("three word name");
    // The callback refers to the local `all`, so it must be removed before the test returns.
    CustomAnalytics::onEvent = nullptr;
    for (const char* want :
         {"progression 1 0", "L_0_S", "progression 2 4", "L_4_C", "progression 3 FM_3", "FM_L_3_F",
          "progression 1 IM_4", "IM_L_4_S", "progression 2 MM_1", "MM_L_1_C", "design three_word_name"})
        EXPECT_NE(all.find(want), std::string::npos) << want << " in\n" << all;
}

}  // namespace
}  // namespace nr
