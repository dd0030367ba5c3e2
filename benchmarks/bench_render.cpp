// Frame cost of three scenes at 1280 x 720 on the offscreen GL driver, each against a frame that
// clears, copies one full screen and presents, measured in the same run: the render demo (the renderer alone), the test
// ground and career level 1 (the whole game: physics, scripts, interface and renderer). Also the first frame of each
// scene, which pays for whatever was left to build on first draw.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "GameTypes.h"
#include "platform/app/Application.h"
#include "platform/app/PlatformSetup.h"
#include "platform/audio/AudioDevice.h"
#include "platform/backend/gl/CreateGlRenderDevice.h"
#include "platform/object/Debug.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/RunFlags.h"
#include "platform/object/SceneManager.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/WindowDevice.h"
#include "platform/store/PrefStore.h"

namespace nr {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct SceneResult {
    int drawCalls = 0, batches = 0, instances = 0;
    double firstFrameMs = 0;  // the first frame after the load
    double medianWarmMs = 0;  // the median of the frames after it, while warming up
    double worstWarmMs = 0;   // the slowest of them
    int warmFrames = 0;
};

// One GL device for every scene: scenes are loaded one after another into a world of their own.
struct Rig {
    std::unique_ptr<PlatformDevices> devices;
    std::unique_ptr<World> world;
    RenderSystem* system = nullptr;
    std::string scene;  // loaded now
    std::string error;
    std::map<std::string, SceneResult> results;

    RenderDevice* device() const { return devices ? devices->render.get() : nullptr; }

    bool Open() {
        if (devices) return device() != nullptr;
        devices = std::make_unique<PlatformDevices>();
        RenderOptions o;
        o.headless = true;
        o.vsync = false;
        devices->render = CreateGlRenderDevice(o, &error);
        if (!devices->render) return false;
        StaticReset::ResetAll();
        ProjectSettings::Get().Load(AssetPaths::Resolve("project.json"));
        RegisterGameTypes();
        Application::RegisterAllTypes();
        RegisterRenderTypes();
        return true;
    }

    void Close() {
        if (!world) return;
        world.reset();
        World::SetCurrent(nullptr);
        system = nullptr;
        scene.clear();
    }

    // `full`: the game's systems (physics, interface, animation, audio) as the game runs them;
    // otherwise the renderer alone.
    bool Load(const std::string& name, bool full, int warmFrames) {
        if (scene == name) return true;
        if (!Open()) return false;
        Close();
        Time::Reset();
        Time::fixedDeltaTime = Time::fixedUnscaledDeltaTime = ProjectSettings::Get().fixedTimestep;
        PrefStore::Instance().OpenInMemory();
        RunFlags::headless = true;
        RunFlags::autopilot = false;
        world = std::make_unique<World>();
        World::SetCurrent(world.get());
        if (full) {
            InstallPlatformSystems(*world, *devices);
            system = world->GetSystem<RenderSystem>();
        } else {
            system = world->AddSystem(std::make_unique<RenderSystem>(device()));
        }
        try {
            world->scenes().LoadSceneNow(name);
        } catch (const std::exception& e) {
            error = name + ": " + e.what();
            Close();
            return false;
        }
        device()->WaitIdle();
        // The first frame and the ones after it, until the scene has settled (the countdown
        // has run, particles have filled up).
        SceneResult& r = results[name];
        std::vector<double> ms;
        for (int i = 0; i < warmFrames; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            world->Frame(kDt);
            device()->WaitIdle();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        r.firstFrameMs = ms.empty() ? 0 : ms[0];
        if (std::getenv("NR_BENCH_VERBOSE")) {
            // Every frame after the first that took over twice the median, to find what stalls.
            std::vector<double> sorted(ms.begin() + (ms.empty() ? 0 : 1), ms.end());
            std::sort(sorted.begin(), sorted.end());
            double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
            for (size_t i = 1; i < ms.size(); ++i)
                if (ms[i] > 2 * median)
                    std::fprintf(stderr, "%s: frame %zu took %.1f ms (median %.1f)\n", name.c_str(), i, ms[i], median);
        }
        r.warmFrames = warmFrames;
        if (ms.size() > 1) {
            std::vector<double> rest(ms.begin() + 1, ms.end());
            r.worstWarmMs = *std::max_element(rest.begin(), rest.end());
            std::nth_element(rest.begin(), rest.begin() + rest.size() / 2, rest.end());
            r.medianWarmMs = rest[rest.size() / 2];
        }
        scene = name;
        return true;
    }
};

Rig& TheRig() {
    static Rig rig;
    return rig;
}

// Whole game frames of one scene: the frame loop, culling, batching and drawing.
void SceneFrames(benchmark::State& state, const std::string& name, bool full, int warmFrames) {
    Rig& r = TheRig();
    if (!r.Load(name, full, warmFrames)) {
        state.SkipWithError(r.error.c_str());
        return;
    }
    for (auto _ : state) {
        r.world->Frame(kDt);
        r.device()->WaitIdle();
    }
    SceneResult& s = r.results[name];
    s.drawCalls = r.device()->stats().drawCalls;
    s.batches = r.system ? r.system->frameStats().batches : 0;
    s.instances = r.device()->stats().instances;
    state.counters["draw_calls"] = s.drawCalls;
}

void DemoFrame(benchmark::State& state) { SceneFrames(state, "demo-render", false, 60); }
// Standing at the start: the bike, the runway, the grass and the ramps ahead.
void TestGroundFrame(benchmark::State& state) { SceneFrames(state, "test-ground", true, 120); }
// Level 1 after its countdown, at the start line.
void CareerFrame(benchmark::State& state) { SceneFrames(state, "2", true, 300); }

// The yardstick: a frame that clears the window, copies one full screen into it and presents,
// the fixed work every frame once paid. It is drawn the same way whatever the renderer does with
// its own frames (the device only clears, as it does when no camera draws; the copy is made
// here), so it measures the machine and not the renderer.
void ClearAndCopyFrame(benchmark::State& state) {
    Rig& r = TheRig();
    if (!r.Open()) {
        state.SkipWithError(r.error.c_str());
        return;
    }
    r.Close();
    RenderDevice* d = r.device();
    int w = d->width(), h = d->height();
    GLuint texture = 0, fbo = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glClearColor(0.4f, 0.6f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    UiDrawList ui;
    for (auto _ : state) {
        d->BeginFrame();
        d->DrawUi(ui);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        d->EndFrame();
        d->WaitIdle();
    }
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &texture);
}

// Wall-clock time: the software rasteriser works on its own threads, so the calling thread's
// CPU time says little about the frame.
BENCHMARK(DemoFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(TestGroundFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(CareerFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(ClearAndCopyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> msPerFrame;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                msPerFrame[r.run_name.function_name] =
                    r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
    }
};

}  // namespace
}  // namespace nr

int main(int argc, char** argv) {
    // Two software-rasteriser threads, as on the 2-core machines the game is measured on; no
    // shader cache on disk, so a first frame costs what it costs on a player's first run.
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    benchmark::Initialize(&argc, argv);
    nr::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    nr::Rig& rig = nr::TheRig();
    auto& t = reporter.msPerFrame;
    double clear = t.count("ClearAndCopyFrame") ? t["ClearAndCopyFrame"] : 0;
    if (clear <= 0) {
        std::printf("bench render: ratio n/a (offscreen GL unavailable: %s)\n", rig.error.c_str());
        rig.Close();
        return 0;
    }
    const struct {
        const char* bench;
        const char* scene;
        const char* label;
    } lines[] = {{"DemoFrame", "demo-render", "demo"},
                 {"TestGroundFrame", "test-ground", "test ground"},
                 {"CareerFrame", "2", "career level 1"}};
    bool first = true;
    for (const auto& l : lines) {
        const nr::SceneResult& s = rig.results[l.scene];
        std::string tag = first ? "" : std::string(" ") + l.label;
        if (!t.count(l.bench)) {
            std::printf("bench render%s: ratio n/a (%s did not run: %s)\n", tag.c_str(), l.label, rig.error.c_str());
            first = false;
            continue;
        }
        std::printf(
            "%s frame %.2f ms (%d draw calls, %d batches, %d instances), clear-and-copy frame %.2f ms, 1280x720, "
            "goal <= 4; first frame after the load %.1f ms, slowest of the next %d %.1f ms (%.1fx their median, "
            "%.1f ms; goal <= 2x)\n",
            l.label, t[l.bench], s.drawCalls, s.batches, s.instances, clear, s.firstFrameMs, s.warmFrames - 1,
            s.worstWarmMs, s.medianWarmMs > 0 ? s.worstWarmMs / s.medianWarmMs : 0.0, s.medianWarmMs);
        std::printf("bench render%s: ratio %.2f (%s frame ÷ clear-and-copy frame)\n", tag.c_str(), t[l.bench] / clear,
                    l.label);
        first = false;
    }
    rig.Close();
    return 0;
}
