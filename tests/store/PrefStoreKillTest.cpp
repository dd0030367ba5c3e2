// A writer process is killed with SIGKILL at random moments; every write it had seen return must
// be in the file afterwards, and the file must pass SQLite's integrity check.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/store/PrefStore.h"
#include "store/LogCapture.h"
#include "testkit/KillHarness.h"
#include "testkit/TempDir.h"

#ifndef NR_KILL_ROUNDS
#define NR_KILL_ROUNDS 100
#endif

namespace nr {
namespace {

using Clock = test::KilledChild::Clock;

std::string AckKey(int i) { return "Ack_" + std::to_string(i); }
std::string RiderName(int i) { return "rider-" + std::to_string(i); }

// The child: opens the store and writes forever, reporting each counter value once every write
// for it has returned true.
[[noreturn]] void RunWriter(const std::filesystem::path& dir, int ackFd) {
    PrefStore store;
    if (!store.Open(dir)) _exit(3);
    for (int i = store.GetInt("Counter", -1) + 1;; ++i) {
        bool ok = store.SetInt(AckKey(i), i) && store.SetFloat("Speed", static_cast<float>(i) * 0.5f) &&
                  store.SetString("PlayersName", RiderName(i)) && store.SetInt("Counter", i);
        if (!ok) _exit(4);
        if (write(ackFd, &i, sizeof i) != sizeof i) _exit(5);
    }
}

TEST(PrefStoreKill, AcknowledgedWritesSurviveSigkill) {
    test::TempDir dir;
    const auto db = dir / PrefStore::kFileName;
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    std::vector<int> acked;
    long checked = 0;
    int killedMidWrite = 0;
    Clock::duration firstAck = std::chrono::milliseconds(5);
    for (int round = 0; round < NR_KILL_ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test::KilledChild writer([&](int reportFd) { RunWriter(dir.path(), reportFd); });
        ASSERT_TRUE(writer.started());

        // Every fourth round kills at any moment up to a little after the writer's first write is
        // due, so mostly while it opens the file and recovers the WAL; the others kill while writes
        // are in flight, up to 15 ms after the first acknowledgement.
        std::vector<int> acks;
        auto start = Clock::now();
        if (round % 4 == 0) {
            auto window = std::chrono::duration_cast<std::chrono::microseconds>(firstAck * 1.5).count() + 1;
            writer.Read(acks, start + std::chrono::microseconds(rng() % window));
        } else {
            writer.Read(acks, start + std::chrono::seconds(10), /*untilFirst=*/true);
            ASSERT_FALSE(acks.empty()) << "the writer never acknowledged a write";
            firstAck = Clock::now() - start;
            writer.Read(acks, Clock::now() + std::chrono::microseconds(rng() % 15000));
        }
        std::string ended = writer.Kill(acks);
        ASSERT_EQ(ended, "") << "the writer " << ended;
        acked.insert(acked.end(), acks.begin(), acks.end());
        if (!acks.empty()) ++killedMidWrite;

        // A writer killed before it created the file leaves no file and nothing acknowledged.
        if (std::filesystem::exists(db)) ASSERT_EQ(test::IntegrityCheck(db), "ok");
        else ASSERT_TRUE(acked.empty()) << "writes were acknowledged but the store file is missing";
        test::LogCapture log;
        PrefStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        EXPECT_TRUE(log.Warnings().empty());
        for (int v : acked) {
            ASSERT_EQ(store.GetInt(AckKey(v), -1), v);
            ++checked;
        }
        // The values of the last acknowledged counter, or of the one after it if its last write
        // had committed when the writer died; never a mixture older than what was acknowledged.
        if (!acked.empty()) {
            int last = acked.back();
            int counter = store.GetInt("Counter", -1);
            ASSERT_TRUE(counter == last || counter == last + 1) << counter << " after ack " << last;
            float speed = store.GetFloat("Speed");
            std::string name = store.GetString("PlayersName");
            if (counter == last + 1) {
                EXPECT_EQ(speed, static_cast<float>(counter) * 0.5f);
                EXPECT_EQ(name, RiderName(counter));
            } else {
                EXPECT_TRUE(speed == static_cast<float>(last) * 0.5f || speed == static_cast<float>(last + 1) * 0.5f);
                EXPECT_TRUE(name == RiderName(last) || name == RiderName(last + 1)) << name;
            }
        }
        store.Close();
    }
    std::printf("kill test: %d kills (%d with writes acknowledged), %zu acknowledged values, %ld checks\n",
                NR_KILL_ROUNDS, killedMidWrite, acked.size(), checked);
    RecordProperty("kills", NR_KILL_ROUNDS);
    RecordProperty("acknowledged", static_cast<int>(acked.size()));
}

}  // namespace
}  // namespace nr
