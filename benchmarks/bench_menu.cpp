// Cost of switching the garage to the next bike, headless: the garage frame with a bike change
// (next bike, its name and paint) against the same garage frame without one, in interleaved
// rounds so that the load of a shared machine falls on both alike. Thread CPU time, medians.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "GameTypes.h"
#include "core/PlayerPrefsManager.h"
#include "menu/MainMenuScript.h"
#include "menu/VehicleSelection.h"
#include "platform/app/Application.h"
#include "platform/app/PlatformSetup.h"
#include "platform/audio/AudioDevice.h"
#include "platform/object/Debug.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/WindowDevice.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/SceneManager.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/store/PrefStore.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kRounds = 60;

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

struct Garage {
    std::unique_ptr<nr::PlatformDevices> devices;
    std::unique_ptr<nr::World> world;

    Garage() {
        nr::Debug::InstallRecorder();
        nr::StaticReset::ResetAll();
        nr::ProjectSettings::Get().Load(nr::AssetPaths::Resolve("project.json"));
        nr::RegisterGameTypes();
        nr::Application::RegisterAllTypes();
        nr::Time::fixedDeltaTime = nr::Time::fixedUnscaledDeltaTime = kDt;
        nr::PrefStore::Instance().OpenInMemory();
        world = std::make_unique<nr::World>();
        nr::World::SetCurrent(world.get());
        devices = std::make_unique<nr::PlatformDevices>();
        nr::InstallPlatformSystems(*world, *devices);
        world->scenes().LoadSceneNow("1");
        Step(3);
        nr::MainMenuScript::Instance->MainMenuScreenOptions(2);  // the garage, from the title screen
        Step(3);
        // Show every bike once, so the timing is of a switch and not of a first appearance.
        for (int i = 0; i < 16; ++i) {
            Next();
            Step(1);
        }
    }
    ~Garage() {
        world.reset();
        nr::World::SetCurrent(nullptr);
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
    std::vector<double> idle, change;
    for (auto _ : state) {
        for (int r = 0; r < kRounds; ++r) {
            g.Step(2);
            double t0 = ThreadSeconds();
            g.Step(1);
            idle.push_back(ThreadSeconds() - t0);
            g.Step(2);
            t0 = ThreadSeconds();
            Garage::Next();
            g.Step(1);
            change.push_back(ThreadSeconds() - t0);
        }
    }
    double idleMs = Median(idle) * 1000.0, changeMs = Median(change) * 1000.0;
    state.counters["idle_frame_ms"] = idleMs;
    state.counters["switch_frame_ms"] = changeMs;
    std::printf(
        "bench menu: ratio %.2f (garage frame with a bike switch / garage frame without); switch costs %.3f ms\n",
        idleMs > 0 ? changeMs / idleMs : 0.0, changeMs - idleMs);
}
BENCHMARK(BM_GarageNextBike)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
