// The endless highway over 30 simulated minutes, headless: the cost of a fixed step in minute 30
// against minute 1 of the same ride (the road must cost the same however far it has gone), with
// the resident memory at both.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "GameTypes.h"
#include "bike/BikeCameraInifiniteMode.h"
#include "bike/BikeControlInfiniteMode.h"
#include "highway/HighwayWorldRebase.h"
#include "highway/InfiniteModeGameController.h"
#include "platform/app/Application.h"
#include "platform/app/PlatformSetup.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/WindowDevice.h"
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

double ResidentMb() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Result {
    double minute1Ms = 0, minute30Ms = 0, rss1 = 0, rss30 = 0;
    int rebases = 0;
    double distanceKm = 0;
    std::string error;
};
Result g_result;

// Weaves between the two middle lanes through the steering buttons, as a player would: every
// 3 s the other lane, steering until nearly there.
struct Weaver {
    float target = -1.5f;
    bool arrived = true;
    void Frame(BikeCameraInifiniteMode& cam, const BikeControlInfiniteMode& bike, int frame) {
        if (frame % 180 == 0) {
            target = -target;
            arrived = false;
        }
        float z = bike.transform()->position().z;
        if (std::fabs(z - target) < 0.6f) arrived = true;
        bool right = !arrived && z < target, left = !arrived && z > target;
        if (right != cam.RightButtonPressing) {
            cam.RightSteerButtonPressing(right);
            cam.BikeSteer(right ? 1.0f : 0.0f);
        }
        if (left != cam.LeftButtonPressing) {
            cam.LeftSteerButtonPressing(left);
            cam.BikeSteer(left ? -1.0f : 0.0f);
        }
    }
};

void HighwayThirtyMinutes(benchmark::State& state) {
    for (auto _ : state) {
        StaticReset::ResetAll();
        ProjectSettings::Get().Load(AssetPaths::Resolve("project.json"));
        RegisterGameTypes();
        Application::RegisterAllTypes();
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
            state.SkipWithError(g_result.error.c_str());
            return;
        }
        ctl->DisableCinematics();
        world->Frame(kDt);
        auto* bike = ctl->Player->GetComponent<BikeControlInfiniteMode>();
        auto* cam = BikeCameraInifiniteMode::Instance;
        using Clock = std::chrono::steady_clock;
        Weaver weaver;
        // A measured minute's cost is the median of its sixty one-second means, so a burst of
        // load from elsewhere on the machine does not count as the road getting slower.
        std::vector<double> seconds;
        for (int minute = 1; minute <= 30; ++minute) {
            bool measured = minute == 1 || minute == 30;
            seconds.clear();
            double spent = 0;
            for (int f = 0; f < kFramesPerMinute; ++f) {
                weaver.Frame(*cam, *bike, f);
                auto t0 = Clock::now();
                world->Frame(kDt);
                if (!measured) continue;
                spent += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                if ((f + 1) % 60 == 0) {
                    seconds.push_back(spent / 60.0);
                    spent = 0;
                }
            }
            if (!measured) continue;
            std::nth_element(seconds.begin(), seconds.begin() + 30, seconds.end());
            (minute == 1 ? g_result.minute1Ms : g_result.minute30Ms) = seconds[30];
            (minute == 1 ? g_result.rss1 : g_result.rss30) = ResidentMb();
        }
        if (auto* rebase = world->FindObjectOfType<HighwayWorldRebase>()) {
            g_result.rebases = rebase->rebases;
            g_result.distanceKm = (rebase->shiftedTotal - bike->transform()->position().x) / 1000.0;
        }
        world.reset();
        World::SetCurrent(nullptr);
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
        "frame with its fixed step (median second): minute 1 %.3f ms, minute 30 %.3f ms; resident memory %.1f MB at "
        "minute 1, %.1f MB at minute 30; %.1f km ridden, %d world rebases\n",
        r.minute1Ms, r.minute30Ms, r.rss1, r.rss30, r.distanceKm, r.rebases);
    std::printf("bench highway: ratio %.3f (minute 30 fixed-step cost ÷ minute 1)\n", r.minute30Ms / r.minute1Ms);
    return 0;
}
