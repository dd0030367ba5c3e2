// The autopilot rides a career level (level 1, or NR_BENCH_LEVEL=N for the store's level number
// N, 0-based) from the scene's start to the level-clear dialogue on the null devices of a
// headless run (no renderer, no sound), on the game's fixed step and a 60 Hz frame clock. The ratio is simulated game
// seconds per wall-clock second of the riding frames (countdown through the clear dialogue): how much faster than real
// time the game's frame (physics, bike, controller, HUD, UI layout) runs a level. The scene load is timed apart and
// reported on its own line against its own goal (under 0.3 s); it is not in the ratio.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>
#include <time.h>

#include "GameTypes.h"
#include "career/GameControllerScript.h"
#include "core/PlayerPrefsManager.h"
#include "platform/app/Application.h"
#include "platform/app/PlatformSetup.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/WindowDevice.h"
#include "platform/object/Debug.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/RunFlags.h"
#include "platform/object/SceneManager.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/store/PrefStore.h"

namespace {

double g_simulated = 0, g_wall = 0, g_cpu = 0, g_load = 0;

// CPU seconds this thread has used: on a loaded machine a steadier figure than the wall clock.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
int g_runs = 0;

int BenchLevel() {
    const char* env = std::getenv("NR_BENCH_LEVEL");
    return env ? std::atoi(env) : 0;
}

// One whole level: load, countdown, ride, finish, until the clear dialogue is up.
void CareerLevelOne(benchmark::State& state) {
    using namespace nr;
    // Class-wide state once, as at the game's start: later runs find the synthesized sounds and
    // built meshes cached, as a restart or the next level does in the game.
    StaticReset::ResetAll();
    ProjectSettings::Get().Load(AssetPaths::Resolve("project.json"));
    RegisterGameTypes();
    Application::RegisterAllTypes();
    for (auto _ : state) {
        state.PauseTiming();
        Time::Reset();
        Time::fixedDeltaTime = Time::fixedUnscaledDeltaTime = ProjectSettings::Get().fixedTimestep;
        PrefStore::Instance().OpenInMemory();
        if (BenchLevel() > 0) PlayerPrefsManager::SetSelectedLevel(BenchLevel());
        RunFlags::headless = RunFlags::autopilot = true;
        auto world = std::make_unique<World>();
        World::SetCurrent(world.get());
        auto devices = std::make_unique<PlatformDevices>();
        InstallPlatformSystems(*world, *devices);
        state.ResumeTiming();

        auto t0 = std::chrono::steady_clock::now();
        world->scenes().LoadSceneNow("2");
        auto t1 = std::chrono::steady_clock::now();
        double cpu0 = ThreadSeconds();
        g_load += std::chrono::duration<double>(t1 - t0).count();
        const float dt = 1.0f / 60.0f;
        int frames = 0;
        for (; frames < 60 * 180; ++frames) {
            auto* gc = GameControllerScript::Instance;
            if (gc && gc->currentState == GameState::isLevelClear) break;
            world->Frame(dt);
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
        g_cpu += ThreadSeconds() - cpu0;
        if (!GameControllerScript::Instance || GameControllerScript::Instance->currentState != GameState::isLevelClear)
            state.SkipWithError("the autopilot did not clear the level");
        g_simulated += frames * dt;
        g_wall += wall;
        ++g_runs;

        state.PauseTiming();
        world.reset();
        devices.reset();
        World::SetCurrent(nullptr);
        state.ResumeTiming();
    }
    state.counters["sim_s"] = g_simulated / static_cast<double>(state.iterations());
}

BENCHMARK(CareerLevelOne)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    spdlog::set_level(spdlog::level::warn);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_wall <= 0) {
        std::printf("bench career: ratio n/a (the level run did not complete)\n");
        return 0;
    }
    std::printf("level %d: %.1f s simulated in %.3f s of riding frames\n", BenchLevel() + 1, g_simulated / g_runs,
                g_wall / g_runs);
    std::printf("level %d: riding frames took %.3f s of CPU time: %.0f simulated seconds per CPU second\n",
                BenchLevel() + 1, g_cpu / g_runs, g_simulated / g_cpu);
    std::printf("level %d: scene load %.3f s, goal < 0.3 s\n", BenchLevel() + 1, g_load / g_runs);
    std::printf(
        "bench career: ratio %.0f (simulated seconds ÷ wall seconds of the riding frames, autopilot through level %d; "
        "goal >= 500)\n",
        g_simulated / g_wall, BenchLevel() + 1);
    return 0;
}
