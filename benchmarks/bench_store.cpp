// The ad components poll eleven request flags in the save store every frame, and now and then one
// is raised or reset. This measures such a frame on the real on-disk store (every change is a
// SQLite commit) against the same frame on a plain std::unordered_map.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

#include <benchmark/benchmark.h>

#include "core/PrefKeys.h"
#include "platform/store/PrefStore.h"

namespace {

using nr::PrefKeys::AdRequestFlags;

std::filesystem::path g_dataDir;

void StoreFrame(benchmark::State& state) {
    nr::PrefStore store;
    if (!store.Open(g_dataDir)) state.SkipWithError("cannot open the store");
    for (const char* key : AdRequestFlags) store.SetInt(key, 0);
    int frame = 0;
    uint64_t commits = store.CommitCount();
    for (auto _ : state) {
        int raised = 0;
        for (const char* key : AdRequestFlags) raised += store.GetInt(key);
        benchmark::DoNotOptimize(raised);
        store.SetInt(AdRequestFlags[frame % 11], (frame / 11) & 1 ? 0 : 1);  // always a change
        ++frame;
    }
    state.counters["commits/frame"] =
        static_cast<double>(store.CommitCount() - commits) / static_cast<double>(state.iterations());
    store.DeleteAll();
}

void StoreReadOnlyFrame(benchmark::State& state) {
    nr::PrefStore store;
    if (!store.Open(g_dataDir)) state.SkipWithError("cannot open the store");
    for (const char* key : AdRequestFlags) store.SetInt(key, 0);
    for (auto _ : state) {
        int raised = 0;
        for (const char* key : AdRequestFlags) raised += store.GetInt(key);
        benchmark::DoNotOptimize(raised);
        store.SetInt(AdRequestFlags[0], 0);  // unchanged: no I/O
    }
    store.DeleteAll();
}

void MapFrame(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    std::string keys[11];
    for (int i = 0; i < 11; ++i) map[keys[i] = AdRequestFlags[i]] = 0;
    int frame = 0;
    for (auto _ : state) {
        int raised = 0;
        for (const std::string& key : keys) {
            auto it = map.find(key);
            raised += it == map.end() ? 0 : it->second;
        }
        benchmark::DoNotOptimize(raised);
        map[keys[frame % 11]] = (frame / 11) & 1 ? 0 : 1;
        ++frame;
        benchmark::ClobberMemory();
    }
}

BENCHMARK(StoreFrame);
BENCHMARK(StoreReadOnlyFrame);
BENCHMARK(MapFrame);

// Keeps the console output and remembers each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerFrame;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                nsPerFrame[r.benchmark_name()] =
                    r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9;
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

    auto& t = reporter.nsPerFrame;
    if (!t.count("StoreFrame") || !t.count("MapFrame") || t["MapFrame"] <= 0) {
        std::printf("bench store: ratio n/a (StoreFrame and MapFrame were not both run)\n");
        return 0;
    }
    if (t.count("StoreReadOnlyFrame"))
        std::printf("store frame without a change: %.1f ns, %.1f x the map frame\n", t["StoreReadOnlyFrame"],
                    t["StoreReadOnlyFrame"] / t["MapFrame"]);
    std::printf("store frame %.1f ns, map frame %.1f ns\n", t["StoreFrame"], t["MapFrame"]);
    std::printf("bench store: ratio %.1f (store frame ÷ map frame)\n", t["StoreFrame"] / t["MapFrame"]);
    return 0;
}
