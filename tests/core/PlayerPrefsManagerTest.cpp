/*
 * Checks the static PlayerPrefsManager facade against the one PrefStore instance that both share.
 * Each test begins on an in-memory store opened by the fixture, acts through the facade or writes
 * keys straight to the store, then compares facade reads or a JSON snapshot of the whole store.
 * The snapshot comparisons pin key names, value kinds and values together, so a renamed key or an
 * extra write fails. Loops that compare snapshots clear the store before each case, because the
 * fixture opens it only once per test.
 */
#include "core/PlayerPrefsManager.h"

#include <climits>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "platform/store/PrefStore.h"
#include "testkit/TempDir.h"

namespace nr {
namespace {

using P = PlayerPrefsManager;
using nlohmann::json;

// The store outlives any single test, so it is opened and closed around each one; otherwise keys
// left by one test would change the defaults and snapshots the next one expects.
class PlayerPrefsManagerTest : public ::testing::Test {
protected:
    void SetUp() override { PrefStore::Instance().OpenInMemory(); }
    void TearDown() override { PrefStore::Instance().Close(); }
    PrefStore& store() { return PrefStore::Instance(); }
};

TEST_F(PlayerPrefsManagerTest, FreshStoreReadsTheDefaults) {
    EXPECT_EQ(P::GetCash(), 0);
    EXPECT_EQ(P::GetCashString(), "0");
    EXPECT_FALSE(P::GetLevelUnlocked(0));
    EXPECT_FALSE(P::GetFunModeLevelUnlocked(0));
    EXPECT_FALSE(P::GetModeUnlock(1));
    EXPECT_EQ(P::GetSelectedControls(), 2);
    EXPECT_EQ(P::GetGameSound(), 1.0f);
    EXPECT_EQ(P::GetGameMusic(), 1.0f);
    // On/off flags under their own keys, separate from the two volumes above: a fresh store has
    // full volume, yet both flags read false until FirstCheck stores 1 for them.
    EXPECT_FALSE(P::GetSound());
    EXPECT_FALSE(P::GetMusic());
    EXPECT_EQ(P::GetPlayerName(), "VEX");
    EXPECT_EQ(P::GetTotalLevelsCleared(), 1);
    EXPECT_EQ(P::GetSelectedModeNumber(), 1);
    EXPECT_EQ(P::GetProfilePicture(), 1);
    EXPECT_EQ(P::GetSensitivity(), 0.0f);
    EXPECT_EQ(P::GetSelectedLevel(), 0);
    EXPECT_EQ(P::GetVehicleProgress(0), 0);
    EXPECT_FALSE(P::GetUnlockedCharacter(0));
    EXPECT_FALSE(P::GetShowProfilePanel());
    EXPECT_FALSE(P::GetFunModeUnlockPrompt());
    EXPECT_FALSE(P::GetSkipInfiniteModeCutScene());
    EXPECT_EQ(store().Count(), 0u);  // reads write nothing
}

// What the first-run initialisation leaves in the store: the exact keys, kinds and values.
const json kFirstRun = {
    {"HasFirstTimeKey", 1},
    {"HidePrivacyPanelNow", 1},
    {"Mode_1_Level_0_Unlocked", 1},
    {"Mode_2_Level_0_Unlocked", 1},
    {"Vehicle_0_Progress", 5},
    {"Cash", 5000},
    {"Vehicle_LevelStart", 1},
    {"Sound", 1},
    {"Music", 1},
    {"Sensitivity", 0.03},
    {"Character_0", 1},
    {"Character_1", 1},
    {"Character_2", 1},
};

TEST_F(PlayerPrefsManagerTest, FirstCheckInitialisesAFreshStore) {
    P::FirstCheck();
    // Equality covers the whole store, so one key too many fails as well. Sensitivity is compared
    // as the double 0.03, which a plainly widened 0.03f does not equal: the snapshot has to give
    // the short decimal.
    EXPECT_EQ(store().Snapshot(), kFirstRun);
    EXPECT_EQ(P::GetCash(), 5000);
    EXPECT_TRUE(P::GetLevelUnlocked(0));
    EXPECT_TRUE(P::GetFunModeLevelUnlocked(0));
    EXPECT_FALSE(P::GetLevelUnlocked(1));
    EXPECT_EQ(P::GetVehicleProgress(0), 5);
    for (int rider = 0; rider < 3; ++rider) EXPECT_TRUE(P::GetUnlockedCharacter(rider));
    // Riders 0 to 2 are unlocked at the start; 3 is the first index past them.
    EXPECT_FALSE(P::GetUnlockedCharacter(3));
    EXPECT_TRUE(P::GetSound());
    EXPECT_TRUE(P::GetMusic());
    EXPECT_EQ(P::GetSensitivity(), 0.03f);
}

TEST_F(PlayerPrefsManagerTest, FirstCheckRunsOnlyOnce) {
    P::FirstCheck();
    // Leaves 5000 - 4000 = 1000. Together with level 5 and the sound switched off, this makes
    // three changes that a repeated initialisation would undo.
    P::IncreaseCash(-4000);
    P::SetLevelUnlock(5);
    P::SetSound(false);
    json before = store().Snapshot();
    // The snapshot alone would miss a second run that rewrites the same values; the commit count
    // shows that nothing was written at all.
    uint64_t commits = store().CommitCount();
    P::FirstCheck();
    EXPECT_EQ(store().Snapshot(), before);
    EXPECT_EQ(store().CommitCount(), commits);
}

TEST_F(PlayerPrefsManagerTest, FirstCheckDiscardsWhatCameBeforeIt) {
    // Keys written by an earlier scene, and a first run that was killed before it finished.
    store().SetInt("SelectedVehicle", 3);
    store().SetInt("Cash", 777);
    store().SetInt("Character_0", 1);
    store().SetFloat("Sensitivity", 0.03f);
    // HasFirstTimeKey is not among the keys set above, so this still counts as a first run. It
    // starts from nothing: SelectedVehicle disappears and Cash ends at 5000, not 777 or 5777.
    P::FirstCheck();
    EXPECT_EQ(store().Snapshot(), kFirstRun);
}

TEST_F(PlayerPrefsManagerTest, BestStarsAreKept) {
    struct Case {
        std::vector<int> writes;
        int expected;
    };
    // Each case lists successive writes to one level, then the stars expected. For {3, 2} the 3 is
    // stored and the lower 2 is ignored; for {-1} the value does not beat the 0 read from an
    // absent key, so nothing is stored.
    std::vector<Case> cases = {
        {{3, 2}, 3}, {{2, 3}, 3}, {{1, 1}, 1}, {{0}, 0}, {{-1}, 0}, {{}, 0},
    };
    using Get = int (*)(int);
    using Set = void (*)(int, int);
    // Both modes follow the same rule under different keys, so one loop drives them through
    // function pointers. The key builder lets the loop ask the store directly whether the key
    // exists.
    struct Mode {
        const char* name;
        Get get;
        Set set;
        std::string (*key)(int);
    };
    for (Mode m : {Mode{"career", P::GetLevelStars, P::SetLevelStars, PrefKeys::LevelStars},
                   Mode{"fun mode", P::GetFunModeLevelStars, P::SetFunModeLevelStars, PrefKeys::FunModeLevelStars}}) {
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(std::string(m.name) + " case " + std::to_string(i));
            // Without this, a record of 3 from an earlier case would survive and the {1, 1} case
            // would read 3.
            store().DeleteAll();
            for (int w : cases[i].writes) m.set(3, w);
            EXPECT_EQ(m.get(3), cases[i].expected);
            // Nothing is written unless a record is set: zero stars on an absent key stays absent.
            EXPECT_EQ(store().HasKey(m.key(3)), cases[i].expected > 0);
        }
    }
}

TEST_F(PlayerPrefsManagerTest, CashAddsSpendsAndNeverWraps) {
    store().SetInt("Cash", 5000);
    P::IncreaseCash(1500);
    EXPECT_EQ(P::GetCash(), 6500);
    EXPECT_EQ(P::GetCashString(), "6500");
    P::IncreaseCash(-7000);  // no lower bound: buyers check the price first
    EXPECT_EQ(P::GetCashString(), "-500");
    // Only 10 below the limit, so adding 1500 would overflow a signed int, which C++ leaves
    // undefined. The sum has to stop at INT_MAX.
    store().SetInt("Cash", INT_MAX - 10);
    P::IncreaseCash(1500);
    EXPECT_EQ(P::GetCash(), INT_MAX);
    store().SetInt("Cash", INT_MIN + 10);
    P::IncreaseCash(-1500);
    EXPECT_EQ(P::GetCash(), INT_MIN);
    EXPECT_EQ(P::GetCashString(), "-2147483648");
    // A balance held at the limit is an ordinary number afterwards: -2147483648 + 1000000 =
    // -2146483648.
    P::IncreaseCash(1000000);
    EXPECT_EQ(P::GetCashString(), "-2146483648");
}

TEST_F(PlayerPrefsManagerTest, BooleansAreTrueOnlyWhenOne) {
    struct Case {
        // Empty means the key is absent, the one case in which the caller's default counts. A
        // stored 2 or -1 reads false even when the default is true.
        std::optional<int> stored;
        bool plain, withDefaultTrue, withDefaultFalse;
    };
    std::vector<Case> cases = {
        {std::nullopt, false, true, false}, {1, true, true, true},     {0, false, false, false},
        {2, false, false, false},           {-1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        store().DeleteAll();
        if (c.stored) store().SetInt("Sound", *c.stored);
        EXPECT_EQ(P::GetBool("Sound"), c.plain);
        EXPECT_EQ(P::GetSound(), c.plain);
        EXPECT_EQ(P::GetBool("Sound", true), c.withDefaultTrue);
        EXPECT_EQ(P::GetBool("Sound", false), c.withDefaultFalse);
    }
    store().SetFloat("Music", 1.0f);  // a float 1 is not the integer 1
    EXPECT_FALSE(P::GetMusic());
    // Writes over the float left above, so the key must end up holding an integer.
    EXPECT_TRUE(P::SetBool("Music", true));
    EXPECT_EQ(store().GetInt("Music"), 1);
    EXPECT_TRUE(P::SetBool("Music", false));
    // The default of -1 tells a stored 0 apart from a missing key: SetBool(false) writes 0 and
    // does not delete.
    EXPECT_EQ(store().GetInt("Music", -1), 0);
}

TEST_F(PlayerPrefsManagerTest, SelectedLevelFollowsTheStoredModeAtEachCall) {
    P::SetSelectedModeNumber(1);
    P::SetSelectedLevel(7);
    // The facade builds the level's key from the stored mode at the time of the call, so the same
    // SetSelectedLevel now writes the Mode_2 key and leaves mode 1's 7 alone.
    P::SetSelectedModeNumber(2);
    P::SetSelectedLevel(4);
    EXPECT_EQ(store().GetInt("Mode_2_SelectedLevel"), 4);
    EXPECT_EQ(store().GetInt("Mode_1_SelectedLevel"), 7);
    EXPECT_EQ(P::GetSelectedLevel(), 4);
    EXPECT_EQ(P::GetFunModeSelectedLevel(), 4);
    store().SetInt("SelectedModeNumber", 1);  // written behind the facade's back
    EXPECT_EQ(P::GetSelectedLevel(), 7);
    // The mode comes from the argument here, so 4 is returned although the stored mode is 1. Mode
    // 9 has no stored level and gives 0.
    EXPECT_EQ(P::GetSelectedLevelForModeProgess(2), 4);
    EXPECT_EQ(P::GetSelectedLevelForModeProgess(9), 0);
    store().DeleteKey("SelectedModeNumber");  // absent means mode 1
    EXPECT_EQ(P::GetSelectedLevel(), 7);
}

// Each operation writes its own key with its own kind: the save file's format.
TEST_F(PlayerPrefsManagerTest, EachOperationWritesItsKey) {
    struct Case {
        std::function<void()> write;
        json expected;
    };
    // Every case starts from an empty store, which explains some results: SetSelectedLevel(3) goes
    // to Mode_1 because an absent mode means 1, and IncreaseCash(500) counts up from 0. Level -3
    // shows that indexes go into the key unchecked. Flags are stored as integers, and false is
    // stored as 0.
    std::vector<Case> cases = {
        {[] { P::SetFirstLevelUnlocked(); }, {{"Mode_1_Level_0_Unlocked", 1}, {"Mode_2_Level_0_Unlocked", 1}}},
        {[] { P::SetLevelUnlock(12); }, {{"Mode_1_Level_12_Unlocked", 1}}},
        {[] { P::SetLevelUnlock(-3); }, {{"Mode_1_Level_-3_Unlocked", 1}}},
        {[] { P::SetFunModeLevelUnlock(2); }, {{"Mode_2_Level_2_Unlocked", 1}}},
        {[] { P::SetModeUnlock(4); }, {{"Mode_4_Unlocked", 1}}},
        {[] { P::SetSelectedModeNumber(2); }, {{"SelectedModeNumber", 2}}},
        {[] { P::SetSelectedLevel(3); }, {{"Mode_1_SelectedLevel", 3}}},
        {[] { P::SetFunModeSelectedLevel(5); }, {{"Mode_2_SelectedLevel", 5}}},
        {[] { P::SetLevelStars(10, 2); }, {{"Level_10_Stars", 2}}},
        {[] { P::SetFunModeLevelStars(1, 3); }, {{"FunMode_Level_1_Stars", 3}}},
        {[] { P::SetTotalLevelsCleared(9); }, {{"LevelsCleared", 9}}},
        {[] { P::IncreaseCash(500); }, {{"Cash", 500}}},
        {[] { P::SetUnlockedVehicle(4); }, {{"Vehicle_4", 1}}},
        {[] { P::SetVehicleProgress(4, 2); }, {{"Vehicle_4_Progress", 2}}},
        {[] { P::SetUnlockedCharacter(6); }, {{"Character_6", 1}}},
        {[] { P::SetSelectedVehicle(3); }, {{"SelectedVehicle", 3}}},
        {[] { P::SetMultiplayerSelectedVehicle(2); }, {{"MultiplayerSelectedVehicle", 2}}},
        {[] { P::SetSelectedCharacter(1); }, {{"SelectedCharacter", 1}}},
        {[] { P::SetCurrentBikeColor(7); }, {{"CurrentColorIndex", 7}}},
        {[] { P::SetSelectedControls(3); }, {{"ControlSelected", 3}}},
        {[] { P::SetSensitivity(0.5f); }, {{"Sensitivity", 0.5}}},
        {[] { P::SetSound(true); }, {{"Sound", 1}}},
        {[] { P::SetMusic(false); }, {{"Music", 0}}},
        {[] { P::SetGameSound(0.25f); }, {{"GameSound", 0.25}}},
        {[] { P::SetGameMusic(0.75f); }, {{"GameMusic", 0.75}}},
        {[] { P::SetPlayerName("Ayla"); }, {{"PlayersName", "Ayla"}}},
        {[] { P::SetProfilePictue(4); }, {{"PlayerProfilePicture", 4}}},
        {[] { P::SetShowProfilePanel(true); }, {{"ShowProfilePanel", 1}}},
        {[] { P::SetFunModeUnlockPrompt(); }, {{"FunModeUnlockPromptShown", 1}}},
        {[] { P::SetInfiniteModeHighScore(1234); }, {{"InfiniteModeHighScore", 1234}}},
        {[] { P::SetSkipInfiniteModeCutScene(true); }, {{"SkipInfiniteCutScene", 1}}},
        {[] { P::SetMultiplayerOpponent(2); }, {{"MultiplayerOpponent", 2}}},
        {[] { P::SetMultiplayerSelectedLevel(1); }, {{"Multiplayer_SelectedLevel", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.dump());
        // Leftover keys would show up in the snapshot and could also redirect a write:
        // SelectedModeNumber 2 from an earlier case would send SetSelectedLevel(3) to
        // Mode_2_SelectedLevel.
        store().DeleteAll();
        c.write();
        EXPECT_EQ(store().Snapshot(), c.expected);
    }
}

TEST_F(PlayerPrefsManagerTest, ReadsSeeWritesMadeBehindTheFacade) {
    // Nothing is cached: a value another component writes straight to the store is seen at once.
    struct Case {
        std::function<void()> write;
        std::function<bool()> check;
    };
    // Values are chosen to differ from the defaults, so a getter that ignored the store would
    // fail. That is why the last three write 0: their defaults are 1, 2 and 1.
    std::vector<Case> cases = {
        {[] { PrefStore::Instance().SetFloat("GameSound", 0.2f); }, [] { return P::GetGameSound() == 0.2f; }},
        {[] { PrefStore::Instance().SetString("PlayersName", "Kai"); }, [] { return P::GetPlayerName() == "Kai"; }},
        {[] { PrefStore::Instance().SetInt("Vehicle_2", 1); }, [] { return P::GetUnlockedVehicle(2); }},
        {[] { PrefStore::Instance().SetInt("InfiniteModeHighScore", 50); },
         [] { return P::GetInfiniteModeHighScore() == 50; }},
        {[] { PrefStore::Instance().SetInt("MultiplayerOpponent", 3); },
         [] { return P::GetMultiplayerOpponent() == 3; }},
        {[] { PrefStore::Instance().SetInt("Multiplayer_SelectedLevel", 2); },
         [] { return P::GetMultiplayerSelectedLevel() == 2; }},
        {[] { PrefStore::Instance().SetInt("MultiplayerSelectedVehicle", 4); },
         [] { return P::GetMultiplayerSelectedVehicle() == 4; }},
        {[] { PrefStore::Instance().SetInt("SelectedCharacter", 5); }, [] { return P::GetSelectedCharacter() == 5; }},
        {[] { PrefStore::Instance().SetInt("CurrentColorIndex", 6); }, [] { return P::GetCurrentBikeColor() == 6; }},
        {[] { PrefStore::Instance().SetInt("SelectedVehicle", 7); }, [] { return P::GetSelectedVehicle() == 7; }},
        {[] { PrefStore::Instance().SetInt("PlayerProfilePicture", 0); }, [] { return P::GetProfilePicture() == 0; }},
        {[] { PrefStore::Instance().SetInt("ControlSelected", 0); }, [] { return P::GetSelectedControls() == 0; }},
        {[] { PrefStore::Instance().SetInt("LevelsCleared", 0); }, [] { return P::GetTotalLevelsCleared() == 0; }},
    };
    // The store is not cleared between cases; each case uses a key of its own, so they cannot
    // affect one another.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        cases[i].write();
        EXPECT_TRUE(cases[i].check());
    }
}

TEST_F(PlayerPrefsManagerTest, ProgressSurvivesARestart) {
    test::TempDir dir;
    // Moves the shared store from the fixture's in-memory one to a real folder, which the second
    // Open below reads again.
    ASSERT_TRUE(store().Open(dir.path()));
    P::FirstCheck();
    P::IncreaseCash(1500);
    P::SetLevelUnlock(1);
    P::SetPlayerName("Ayla");
    store().Close();

    ASSERT_TRUE(store().Open(dir.path()));
    P::FirstCheck();  // the next menu visit keeps everything
    // 5000 + 1500. A second initialisation would have put it back to 5000 and locked level 1
    // again.
    EXPECT_EQ(P::GetCash(), 6500);
    EXPECT_TRUE(P::GetLevelUnlocked(1));
    EXPECT_EQ(P::GetPlayerName(), "Ayla");
    EXPECT_EQ(P::GetSensitivity(), 0.03f);
}

}  // namespace
}  // namespace nr
