// The endless highway with its traffic over 30 simulated minutes, headless, ridden by the
// highway autopilot: the cost of a frame (with its fixed step) in minute 30 against minute 1 of
// the same ride (the road and its traffic must cost the same however far it has gone), the
// resident memory at both, and the cost of minute 1 against a ride of the same road without
// traffic. Frames are timed by the CPU time of the thread that runs them, so the other work of
// a shared machine taking the processor away does not count as the road getting slower.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <time.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "GameTypes.h"
#include "bike/BikeControlInfiniteMode.h"
#include "bike/BikerAnimationInfiniteMode.h"
#include "highway/HighwayAutopilot.h"
#include "highway/HighwayWorldRebase.h"
#include "highway/InfiniteModeGameController.h"
#include "highway/OvertakeController.h"
#include "highway/TrafficCarMovement.h"
#include "platform/app/Application.h"
#include "platform/app/PlatformSetup.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/WindowDevice.h"
#include "platform/object/ObjectLoader.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/SceneManager.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/store/PrefStore.h"

namespace nr {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFramesPerMinute = 60 * 60;
// The bike's speed readout (2.7 per m/s) at 22 m/s, the slowest traffic's speed.
constexpr float kSlowReadout = 22.0f * 2.7f;

double ResidentMb() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// CPU time this thread has run, ms.
double ThreadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

struct Result {
    double minute1Ms = 0, minute30Ms = 0, rss1 = 0, rss30 = 0, emptyMs = 0;
    int rebases = 0, crashes = 0, overtakes = 0, mostCars = 0;
    double distanceKm = 0, slowShare = 0;
    std::string error;
};
Result g_result;

// The highway templates as stored, or with the segments' car lists emptied (the same road
// without traffic).
void ServeHighwayTemplates(bool traffic) {
    ObjectLoader::RegisterTemplateSource(
        "highway/", {[traffic](const std::string& name) {
                         nlohmann::json j =
                             ObjectLoader::ReadJsonFile(AssetPaths::Resolve("templates/" + name + ".json"));
                         if (!traffic && j.contains("children"))
                             for (auto& child : j["children"])
                                 if (child.contains("components"))
                                     for (auto& c : child["components"])
                                         if (c.value("type", "") == "TransitionTriggerController")
                                             c["Cars"] = nlohmann::json::array();
                         return j;
                     },
                     [](const std::string& name) { return AssetPaths::Resolve("templates/" + name + ".json"); }});
    ObjectLoader::ClearTemplateCache();
}

// Rides scene 4 for `minutes`, measuring the median one-second frame cost of the minutes in
// `measure` (1-based); returns false with g_result.error set when the scene does not load.
bool Ride(int minutes, bool traffic, const std::vector<int>& measure, std::vector<double>& costMs,
          std::vector<double>& rssMb) {
    StaticReset::ResetAll();
    ProjectSettings::Get().Load(AssetPaths::Resolve("project.json"));
    RegisterGameTypes();
    Application::RegisterAllTypes();
    ServeHighwayTemplates(traffic);
    Time::fixedDeltaTime = Time::fixedUnscaledDeltaTime = kDt;
    PrefStore::Instance().OpenInMemory();
    auto world = std::make_unique<World>();
    World::SetCurrent(world.get());
    PlatformDevices devices;
    InstallPlatformSystems(*world, devices);
    world->scenes().LoadSceneNow("04_highway");
    auto* ctl = InfiniteModeGameController::Instance;
    if (!ctl) {
        g_result.error = "scene 4 has no controller";
        return false;
    }
    ctl->DisableCinematics();
    world->Frame(kDt);
    auto* bike = ctl->Player->GetComponent<BikeControlInfiniteMode>();
    ctl->Player->AddComponent<HighwayAutopilot>();
    auto* oc = ctl->Player->GetComponentInChildren<OvertakeController>();
    // A measured minute's cost is the median of its sixty one-second means, so a burst of load
    // from elsewhere on the machine does not count as the road getting slower.
    std::vector<double> seconds;
    int crashes = 0;
    bool wasCrashed = false;
    long slowFrames = 0, frames = 0;
    for (int minute = 1; minute <= minutes; ++minute) {
        bool measured = std::find(measure.begin(), measure.end(), minute) != measure.end();
        seconds.clear();
        double spent = 0;
        for (int f = 0; f < kFramesPerMinute; ++f) {
            const double t0 = measured ? ThreadMs() : 0.0;
            world->Frame(kDt);
            if (measured) {
                spent += ThreadMs() - t0;
                if ((f + 1) % 60 == 0) {
                    seconds.push_back(spent / 60.0);
                    spent = 0;
                }
            }
            if (bike->crash && !wasCrashed) ++crashes;
            ++frames;
            if (bike->speed < kSlowReadout) ++slowFrames;
            wasCrashed = bike->crash;
            // A failed run is revived once the fail screen has put the bike away, as after the
            // rewarded ad: the ride goes on.
            if (ctl->LevelHasFailed && !ctl->Player->activeSelf()) ctl->RevivePlayerAndLevel();
            if (traffic && f % 60 == 0)
                g_result.mostCars = std::max(g_result.mostCars, static_cast<int>(TrafficCarMovement::Live().size()));
        }
        if (std::getenv("NR_BENCH_VERBOSE")) {
            int behind = 0, ahead = 0, seenBehind = 0, noCam = 0, farAhead = 0;
            float bx = bike->transform()->position().x;
            for (TrafficCarMovement* c : world->FindObjectsOfType<TrafficCarMovement>()) {
                float dx = c->transform()->position().x - bx;
                if (!c->PlayerCamera) ++noCam;
                if (std::getenv("NR_BENCH_CARS"))
                    std::fprintf(stderr, "  car dx %.1f z %.2f speed %.1f/%.1f gap %.1f changing %d can %d\n",
                                 c->transform()->position().x - bx, c->transform()->position().z, c->speed,
                                 c->CarOriginalSpeed, c->gapAhead, c->ChangingLane, c->CanMoveSideways);
                if (dx > 0) {
                    ++behind;
                    if (TrafficCarMovement::IsVisible(c->PlayerCamera, c->gameObject())) ++seenBehind;
                } else {
                    ++ahead;
                    if (dx < -700) ++farAhead;
                }
            }
            std::fprintf(stderr,
                         "minute %d: %d ahead (%d beyond 700 m), %d behind (%d seen), %d without camera; bike speed "
                         "%.0f, %d crashes\n",
                         minute, ahead, farAhead, behind, seenBehind, noCam, bike->speed, crashes);
        }
        if (!measured) continue;
        std::nth_element(seconds.begin(), seconds.begin() + 30, seconds.end());
        costMs.push_back(seconds[30]);
        rssMb.push_back(ResidentMb());
    }
    if (traffic) {
        g_result.crashes = crashes;
        g_result.overtakes = oc ? oc->overtakes : 0;
        g_result.slowShare = frames ? static_cast<double>(slowFrames) / static_cast<double>(frames) : 0.0;
        if (auto* rebase = world->FindObjectOfType<HighwayWorldRebase>()) {
            g_result.rebases = rebase->rebases;
            g_result.distanceKm = (rebase->shiftedTotal - bike->transform()->position().x) / 1000.0;
        }
    }
    world.reset();
    World::SetCurrent(nullptr);
    ServeHighwayTemplates(true);
    return true;
}

void HighwayThirtyMinutes(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> cost, rss;
        if (!Ride(1, false, {1}, cost, rss)) {
            state.SkipWithError(g_result.error.c_str());
            return;
        }
        g_result.emptyMs = cost[0];
        cost.clear();
        rss.clear();
        // NR_BENCH_MINUTES shortens the ride (for a profiler run); the last minute is measured.
        int minutes = 30;
        if (const char* m = std::getenv("NR_BENCH_MINUTES")) minutes = std::max(1, std::atoi(m));
        if (!Ride(minutes, true, {1, minutes}, cost, rss)) {
            state.SkipWithError(g_result.error.c_str());
            return;
        }
        g_result.minute1Ms = cost[0];
        g_result.minute30Ms = cost.back();
        g_result.rss1 = rss[0];
        g_result.rss30 = rss.back();
    }
}

BENCHMARK(HighwayThirtyMinutes)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace nr

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const nr::Result& r = nr::g_result;
    if (r.minute1Ms <= 0) {
        std::printf("bench highway: ratio n/a (%s)\n", r.error.empty() ? "no run" : r.error.c_str());
        return 0;
    }
    std::printf(
        "frame with its fixed step (thread CPU time, median second): minute 1 %.3f ms, minute 30 %.3f ms; without "
        "traffic %.3f ms, "
        "traffic ÷ without %.3f; resident memory %.1f MB at minute 1, %.1f MB at minute 30; %.1f km ridden by the "
        "autopilot, %d overtakes, %d crashes, under 22 m/s %.1f %% of the time, at most %d cars alive, %d world "
        "rebases\n",
        r.minute1Ms, r.minute30Ms, r.emptyMs, r.minute1Ms / r.emptyMs, r.rss1, r.rss30, r.distanceKm, r.overtakes,
        r.crashes, 100.0 * r.slowShare, r.mostCars, r.rebases);
    std::printf("bench highway: ratio %.3f (minute 30 fixed-step cost ÷ minute 1, with traffic)\n",
                r.minute30Ms / r.minute1Ms);
    return 0;
}
