#include <gtest/gtest.h>

#include <string>

#include "platform/object/Debug.h"
#include "platform/store/PrefStore.h"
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
        PPMAdCaller::lastAdLocation = AdLocation::RewindReward;
        PPMAdCaller::SetAdCall(r.type, r.location, r.on);
        // Exactly the expected flag, plus the two records every request writes.
        size_t expected = (*r.raised ? 1u : 0u) + 2u;
        EXPECT_EQ(store.Count(), expected) << store.Snapshot().dump();
        if (*r.raised) {
            EXPECT_EQ(store.GetInt(r.raised), 1);
        }
        EXPECT_EQ(store.GetString("AdLocation"), AdLocationName(r.location));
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

TEST(CustomAnalytics, EventNamesCarryTheModeAndTheLevel) {
    test::TestWorld tw;
    std::string all;
    CustomAnalytics::onEvent = [&](const std::string& e) { all += e + "\n"; };
    CustomAnalytics::StartLevel(0);
    CustomAnalytics::EndLevel(true, 4);
    CustomAnalytics::FMEndLevel(false, 3);
    CustomAnalytics::IMStartLevel(4);
    CustomAnalytics::MMEndLevel(true, 1);
    CustomAnalytics::eventMessage("three word name");
    CustomAnalytics::onEvent = nullptr;
    for (const char* want :
         {"progression 1 0", "L_0_S", "progression 2 4", "L_4_C", "progression 3 FM_3", "FM_L_3_F",
          "progression 1 IM_4", "IM_L_4_S", "progression 2 MM_1", "MM_L_1_C", "design three_word_name"})
        EXPECT_NE(all.find(want), std::string::npos) << want << " in\n" << all;
}

}  // namespace
}  // namespace nr
