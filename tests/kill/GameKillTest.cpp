// The game itself, killed with SIGKILL at random moments while it writes progress: afterwards the
// save file passes SQLite's integrity check, opens without being moved aside, and holds every
// write the game had seen return.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTypes.h"
#include "core/PlayerPrefsManager.h"
#include "core/PrefKeys.h"
#include "platform/app/Application.h"
#include "platform/object/GameObject.h"
#include "platform/object/TypeRegistry.h"
#include "platform/object/World.h"
#include "platform/store/PrefStore.h"
#include "store/LogCapture.h"
#include "testkit/KillHarness.h"
#include "testkit/TempDir.h"

#ifndef NR_GAME_KILLS
#define NR_GAME_KILLS 200
#endif

namespace nr {
namespace {

using Clock = test::KilledChild::Clock;

// Earns one coin a frame through the game's own save facade and reports the new balance once the
// write has returned.
class CoinEarner : public Component {
    NR_COMPONENT(CoinEarner, Component) { (void)t; }

public:
    static inline int ackFd = -1;
    void Update() override {
        PlayerPrefsManager::IncreaseCash(1);
        int cash = PlayerPrefsManager::GetCash();
        if (write(ackFd, &cash, sizeof cash) != sizeof cash) _exit(5);
    }
};

// The child: the game from its start scene (which moves on to the menu and its first-run set-up)
// on the virtual clock, with a coin earner kept across scene changes.
[[noreturn]] void RunGame(const std::filesystem::path& dataDir, int ackFd) {
    CoinEarner::ackFd = ackFd;
    AppOptions o;
    o.headless = true;
    o.scene = "0";
    o.dataDir = dataDir.string();
    o.logLevel = "off";
    Application::AddTypeRegistration(RegisterGameTypes);
    Application::AddTypeRegistration([] { TypeRegistry::Get().Add<CoinEarner>(); });
    Application app(o);
    std::string error;
    if (!app.Setup(error)) _exit(3);
    GameObject* earner = app.world()->CreateObject("Earner");
    earner->AddComponent<CoinEarner>();
    app.world()->DontDestroyOnLoad(earner);
    for (;;) app.Step(1.0f / 60.0f);
}

TEST(GameKill, AcknowledgedProgressSurvivesKillsOfTheRunningGame) {
    test::TempDir dir;
    const auto db = dir / PrefStore::kFileName;
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    int lastAck = -1, withAcks = 0;
    long acknowledged = 0;
    for (int round = 0; round < NR_GAME_KILLS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test::KilledChild game([&](int reportFd) { RunGame(dir.path(), reportFd); });
        ASSERT_TRUE(game.started());
        // Anywhere from start-up (settings, store, the start scene, the menu's first-run writes)
        // to well into the coin writes.
        std::vector<int> acks;
        game.Read(acks, Clock::now() + std::chrono::microseconds(rng() % 400000));
        std::string ended = game.Kill(acks);
        ASSERT_EQ(ended, "") << "the game " << ended;
        if (!acks.empty()) {
            ++withAcks;
            acknowledged += static_cast<long>(acks.size());
            lastAck = acks.back();
        }

        if (!std::filesystem::exists(db)) {
            ASSERT_EQ(lastAck, -1) << "progress was acknowledged but the save file is missing";
            continue;
        }
        ASSERT_EQ(test::IntegrityCheck(db), "ok");
        test::LogCapture log;
        PrefStore& store = PrefStore::Instance();
        ASSERT_TRUE(store.Open(dir.path()));
        EXPECT_TRUE(log.Warnings().empty()) << "the save file was not moved aside or cut";
        int cash = store.GetInt(PrefKeys::Cash, 0);
        // Every coin the game saw saved is there; cash only grows, so anything less lost one.
        if (lastAck >= 0) {
            ASSERT_GE(cash, lastAck) << "after acknowledged " << lastAck;
        }
        // The first-run set-up marks itself done last: a marked store has its starting cash.
        if (store.GetInt(PrefKeys::HasFirstTimeKey, 0) == 1) {
            EXPECT_GE(cash, 5000);
        }
        store.Close();
    }
    std::printf("game kill test: %d kills (%d while progress was being written), %ld acknowledged writes\n",
                NR_GAME_KILLS, withAcks, acknowledged);
    EXPECT_GT(withAcks, NR_GAME_KILLS / 2) << "most kills land while the game writes";
}

}  // namespace
}  // namespace nr
