// The ad components poll eleven request flags in the save store every frame; now and then one is
// raised or reset. The ratio is what a player's frame pays for the poll: the eleven reads from
// the real on-disk store (SQLite behind an in-memory table) ÷ the same eleven reads, by the same
// key constants, from a plain std::unordered_map. The detail line gives what a changed flag costs on top (one SQLite
// commit) as a share of a 60 Hz frame.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include <benchmark/benchmark.h>

#include "core/PrefKeys.h"
#include "platform/store/PrefStore.h"

namespace {

using nr::PrefKeys::AdRequestFlags;

constexpr double kFrameNs = 1e9 / 60.0;  // one frame at 60 Hz
std::filesystem::path g_dataDir;

// One frame's poll: eleven reads, nothing written.
void StorePoll(benchmark::State& state) {
    nr::PrefStore store;
    if (!store.Open(g_dataDir)) state.SkipWithError("cannot open the store");
    for (const char* key : AdRequestFlags) store.SetInt(key, 0);
    uint64_t commits = store.CommitCount();
    for (auto _ : state) {
        int raised = 0;
        for (const char* key : AdRequestFlags) raised += store.GetInt(key);
        benchmark::DoNotOptimize(raised);
    }
    if (store.CommitCount() != commits) state.SkipWithError("a poll wrote to the store");
    store.DeleteAll();
}

// The same eleven reads, by the same key constants, from a plain hash map of text keys.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

void MapPoll(benchmark::State& state) {
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> map;
    for (const char* key : AdRequestFlags) map[key] = 0;
    for (auto _ : state) {
        int raised = 0;
        for (const char* key : AdRequestFlags) {
            auto it = map.find(std::string_view(key));
            raised += it == map.end() ? 0 : it->second;
        }
        benchmark::DoNotOptimize(raised);
        benchmark::ClobberMemory();
    }
}

// One flag raised or reset: a value that differs from the stored one, so a commit every time.
void StoreChangedWrite(benchmark::State& state) {
    nr::PrefStore store;
    if (!store.Open(g_dataDir)) state.SkipWithError("cannot open the store");
    for (const char* key : AdRequestFlags) store.SetInt(key, 0);
    int n = 0;
    uint64_t commits = store.CommitCount();
    for (auto _ : state) {
        store.SetInt(AdRequestFlags[n % 11], (n / 11) & 1 ? 0 : 1);
        ++n;
    }
    state.counters["commits/write"] =
        static_cast<double>(store.CommitCount() - commits) / static_cast<double>(state.iterations());
    store.DeleteAll();
}

BENCHMARK(StorePoll);
BENCHMARK(MapPoll);
BENCHMARK(StoreChangedWrite);

// Keeps the console output and remembers each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                ns[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9;
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // A real directory on the build's disk, not a RAM-backed temp dir.
    std::string pattern = (std::filesystem::current_path() / "bench_store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    g_dataDir = pattern;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(g_dataDir, ec);

    auto& t = reporter.ns;
    if (!t.count("StorePoll") || !t.count("MapPoll") || t["MapPoll"] <= 0) {
        std::printf("bench store: ratio n/a (StorePoll and MapPoll were not both run)\n");
        return 0;
    }
    std::printf("poll of 11 flags: store %.1f ns, map %.1f ns (%.4f %% of a 16.7 ms frame)\n", t["StorePoll"],
                t["MapPoll"], 100.0 * t["StorePoll"] / kFrameNs);
    if (t.count("StoreChangedWrite"))
        std::printf("one changed flag (a commit): %.1f us, %.3f %% of a 16.7 ms frame\n",
                    t["StoreChangedWrite"] / 1000.0, 100.0 * t["StoreChangedWrite"] / kFrameNs);
    std::printf("bench store: ratio %.2f (store poll ÷ map poll, 11 reads, no write; goal <= 2)\n",
                t["StorePoll"] / t["MapPoll"]);
    return 0;
}
