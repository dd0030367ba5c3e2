// How fast the game runs headless: the test ground on full throttle for 600 simulated seconds at
// 60 frames a second on the null devices, as `--headless --scene test-ground` runs it. The line
// gives simulated seconds per wall-clock second (the goal is at least 500); the detail gives the
// frame times of the scene's first ten seconds from the run's report (no frame after the first
// should take over twice the median).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "GameTypes.h"
#include "platform/app/AppOptions.h"
#include "platform/app/Application.h"

namespace {

constexpr double kSimulatedSeconds = 600.0;
double g_ratio = 0;
nlohmann::json g_start;  // the report's figures for the scene's first ten seconds

void HeadlessTestGround(benchmark::State& state) {
    static const bool registered = (nr::Application::AddTypeRegistration(nr::RegisterGameTypes), true);
    (void)registered;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("nr-bench-headless-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string script = (dir / "throttle.json").string();
    std::ofstream(script) << R"({"events": [{"t": 0.1, "key": "Up", "down": true}]})";
    for (auto _ : state) {
        nr::AppOptions o;
        o.headless = true;
        o.scene = "test-ground";
        o.dataDir = dir.string();
        o.inputScript = script;
        o.logLevel = "warn";
        nr::Application app(o);
        std::string error;
        if (!app.Setup(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        const int frames = static_cast<int>(kSimulatedSeconds * 60.0);
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) app.Step(1.0f / 60.0f);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        nlohmann::json report = app.BuildReport();
        const auto& starts = report["timings"]["sceneStarts"];
        if (!starts.empty()) g_start = starts.front();
        app.Shutdown();
        g_ratio = kSimulatedSeconds / wall;
        state.SetIterationTime(wall);
        state.counters["simulated s per wall s"] = g_ratio;
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK(HeadlessTestGround)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_ratio <= 0) {
        std::printf("bench headless: ratio n/a (the test ground did not run)\n");
        return 1;
    }
    if (g_start.contains("worstOverMedian"))
        std::printf(
            "first 10 s: median frame %.3f ms, worst after the first %.3f ms (frame %d) = %.2f x the median, %d "
            "frames over 2 x the median (goal: none)\n",
            g_start["medianMs"].get<double>(), g_start["worstMs"].get<double>(), g_start["worstFrame"].get<int>(),
            g_start["worstOverMedian"].get<double>(), g_start["framesOver2xMedian"].get<int>());
    std::printf(
        "bench headless: ratio %.0f (simulated seconds ÷ wall-clock seconds, test ground on full throttle "
        "for %.0f s; goal >= 500)\n",
        g_ratio, kSimulatedSeconds);
    return 0;
}
