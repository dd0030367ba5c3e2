// Cost of switching the garage to the next bike, headless: the garage frame with a bike change
// (next bike, its name and paint) against the same garage frame without one, in interleaved
// rounds so that the load of a shared machine falls on both alike. Thread CPU time, medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "BenchKit.h"
#include "menu/MainMenuScript.h"
#include "menu/VehicleSelection.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kRounds = 60;

struct Garage : nr::bench::GameWorld {
    Garage() : GameWorld("1", kDt) {
        Step(3);
        nr::MainMenuScript::Instance->MainMenuScreenOptions(2);  // the garage, from the title screen
        Step(3);
        // Show every bike once, so the timing is of a switch and not of a first appearance.
        for (int i = 0; i < 16; ++i) {
            Next();
            Step(1);
        }
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) world->Frame(kDt);
    }
    static void Next() {
        nr::VehicleSelection::Instance->NextBike();
        nr::MainMenuScript::Instance->carSelectionOptions(2);
    }
};

void BM_GarageNextBike(benchmark::State& state) {
    Garage g;
    double idleMs = 0, changeMs = 0;
    for (auto _ : state) {
        // A garage frame without a switch, then one with; two frames apart.
        std::vector<double> m = nr::bench::InterleavedMedians(
            kRounds, 2, [&](int) { g.Step(2); },
            [&](int c) {
                if (c == 1) Garage::Next();
                g.Step(1);
            });
        idleMs = m[0] * 1000.0;
        changeMs = m[1] * 1000.0;
    }
    state.counters["idle_frame_ms"] = idleMs;
    state.counters["switch_frame_ms"] = changeMs;
    std::printf(
        "bench menu: ratio %.2f (garage frame with a bike switch / garage frame without); switch costs %.3f ms\n",
        idleMs > 0 ? changeMs / idleMs : 0.0, changeMs - idleMs);
}
BENCHMARK(BM_GarageNextBike)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
