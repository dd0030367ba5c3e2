#pragma once
// Helpers of the benchmarks that time game frames against each other in one run: a headless
// game world, thread CPU time, and interleaved rounds with their medians.
#include <time.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "platform/app/Application.h"
#include "platform/app/PlatformSetup.h"
#include "platform/audio/AudioDevice.h"
#include "platform/object/Debug.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/SceneManager.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/WindowDevice.h"
#include "platform/store/PrefStore.h"

namespace nr::bench {

// CPU seconds this thread has used.
inline double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Times `conditions` conditions in `rounds` interleaved rounds, so that the load of a shared
// machine falls on each alike: each round sets up every condition in turn (`prepare(i)`, not
// timed) and times `timed(i)` in thread CPU time. Returns each condition's median, in seconds.
inline std::vector<double> InterleavedMedians(int rounds, int conditions, const std::function<void(int)>& prepare,
                                              const std::function<void(int)>& timed) {
    std::vector<std::vector<double>> samples(static_cast<size_t>(conditions));
    for (int r = 0; r < rounds; ++r) {
        for (int i = 0; i < conditions; ++i) {
            prepare(i);
            double t0 = ThreadSeconds();
            timed(i);
            samples[static_cast<size_t>(i)].push_back(ThreadSeconds() - t0);
        }
    }
    std::vector<double> medians;
    for (auto& s : samples) medians.push_back(Median(std::move(s)));
    return medians;
}

// The game's world, headless, with every platform system, an in-memory store and a fixed step
// of `dt`, on the scene `scene`.
struct GameWorld {
    std::unique_ptr<PlatformDevices> devices;
    std::unique_ptr<World> world;

    GameWorld(const std::string& scene, float dt) {
        Debug::InstallRecorder();
        StaticReset::ResetAll();
        ProjectSettings::Get().Load(AssetPaths::Resolve("project.json"));
        RegisterGameTypes();
        Application::RegisterAllTypes();
        Time::fixedDeltaTime = Time::fixedUnscaledDeltaTime = dt;
        PrefStore::Instance().OpenInMemory();
        world = std::make_unique<World>();
        World::SetCurrent(world.get());
        devices = std::make_unique<PlatformDevices>();
        InstallPlatformSystems(*world, *devices);
        world->scenes().LoadSceneNow(scene);
    }
    ~GameWorld() {
        world.reset();
        devices.reset();
        World::SetCurrent(nullptr);
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;
};

}  // namespace nr::bench
