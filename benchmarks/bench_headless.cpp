// How fast the game runs headless: the test ground on full throttle for 600 simulated seconds at
// 60 frames a second on the null devices, as `--headless --scene test-ground` runs it. The line
// gives simulated seconds per wall-clock second (the goal is at least 500).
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
    std::printf(
        "bench headless: ratio %.0f (simulated seconds ÷ wall-clock seconds, test ground on full throttle "
        "for %.0f s; goal >= 500)\n",
        g_ratio, kSimulatedSeconds);
    return 0;
}
