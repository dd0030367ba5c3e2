// Frame cost of the render demo scene at 1280 x 720 on the offscreen GL driver, against a frame
// that only clears, measured in the same run.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/app/Application.h"
#include "platform/backend/gl/CreateGlRenderDevice.h"
#include "platform/object/Debug.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/SceneManager.h"
#include "platform/object/StaticReset.h"
#include "platform/object/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"

namespace nr {
namespace {

struct Rig {
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<World> world;
    RenderSystem* system = nullptr;
    std::string error;
};

Rig& TheRig() {
    static Rig rig = [] {
        Rig r;
        RenderOptions o;
        o.headless = true;
        o.vsync = false;
        r.device = CreateGlRenderDevice(o, &r.error);
        if (!r.device) return r;
        StaticReset::ResetAll();
        ProjectSettings::Get().Load(AssetPaths::Resolve("project.json"));
        Application::RegisterAllTypes();
        RegisterRenderTypes();
        r.world = std::make_unique<World>();
        World::SetCurrent(r.world.get());
        r.system = r.world->AddSystem(std::make_unique<RenderSystem>(r.device.get()));
        try {
            r.world->scenes().LoadSceneNow("demo-render");
        } catch (const std::exception& e) {
            r.error = e.what();
            r.device.reset();
            return r;
        }
        // Let the particle effects fill up before measuring.
        for (int i = 0; i < 60; ++i) r.world->Frame(1.0f / 60.0f);
        r.device->WaitIdle();
        return r;
    }();
    return rig;
}

int g_drawCalls = 0;
int g_batches = 0;
int g_instances = 0;

// One whole game frame of the demo scene: the frame loop, culling, batching and drawing.
void DemoFrame(benchmark::State& state) {
    Rig& r = TheRig();
    if (!r.device) {
        state.SkipWithError(r.error.c_str());
        return;
    }
    for (auto _ : state) {
        r.world->Frame(1.0f / 60.0f);
        r.device->WaitIdle();
    }
    g_drawCalls = r.device->stats().drawCalls;
    g_batches = r.system->frameStats().batches;
    g_instances = r.device->stats().instances;
    state.counters["draw_calls"] = g_drawCalls;
}

// A frame that clears to the sky colour, composites and presents, drawing nothing.
void ClearOnlyFrame(benchmark::State& state) {
    Rig& r = TheRig();
    if (!r.device) {
        state.SkipWithError(r.error.c_str());
        return;
    }
    SceneView view;
    view.clear = SceneView::Clear::SolidColor;
    UiDrawList ui;
    for (auto _ : state) {
        r.device->BeginFrame();
        r.device->DrawScene(view);
        r.device->DrawUi(ui);
        r.device->EndFrame();
        r.device->WaitIdle();
    }
}

// Wall-clock time: the software rasteriser works on its own threads, so the calling thread's
// CPU time says little about the frame.
BENCHMARK(DemoFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(ClearOnlyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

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
    // Two software-rasteriser threads, as on the 2-core machines the game is measured on.
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    benchmark::Initialize(&argc, argv);
    nr::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto& t = reporter.msPerFrame;
    if (!t.count("DemoFrame") || !t.count("ClearOnlyFrame") || t["ClearOnlyFrame"] <= 0) {
        std::printf("bench render: ratio n/a (offscreen GL unavailable: %s)\n", nr::TheRig().error.c_str());
        return 0;
    }
    std::printf("demo frame %.2f ms (%d draw calls, %d batches, %d instances), clear-only frame %.2f ms, 1280x720\n",
                t["DemoFrame"], nr::g_drawCalls, nr::g_batches, nr::g_instances, t["ClearOnlyFrame"]);
    std::printf("bench render: ratio %.2f (demo frame ÷ clear-only frame)\n", t["DemoFrame"] / t["ClearOnlyFrame"]);
    return 0;
}
