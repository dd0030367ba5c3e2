// Tearing a world down must cost time in proportion to what it holds. This clears worlds of
// 100,000 and of 10,000 root objects (each with one component) and compares the large teardown
// with ten small ones: about 1 when teardown is linear, about 10 when it is quadratic.
#include <chrono>
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace {

class Marker : public nr::Component {};

double g_seconds[2] = {0, 0};  // 10k, 100k

void Teardown(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto world = std::make_unique<nr::World>();
        nr::World::SetCurrent(world.get());
        for (int i = 0; i < roots; ++i) world->CreateObject("Root")->AddComponent<Marker>();
        auto start = std::chrono::steady_clock::now();
        world->Clear();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        double& best = g_seconds[roots >= 100000 ? 1 : 0];
        if (best == 0 || s < best) best = s;
        world.reset();
        nr::World::SetCurrent(nullptr);
    }
}

BENCHMARK(Teardown)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_seconds[0] <= 0 || g_seconds[1] <= 0) {
        std::printf("bench teardown: ratio n/a (both sizes must run)\n");
        return 1;
    }
    std::printf("100k roots torn down in %.0f ms, 10k in %.1f ms\n", g_seconds[1] * 1000, g_seconds[0] * 1000);
    std::printf(
        "bench teardown: ratio %.2f (teardown of 100k roots ÷ 10 × teardown of 10k roots; 1 is linear, "
        "goal < 2 and 100k under 1 s)\n",
        g_seconds[1] / (10 * g_seconds[0]));
    return 0;
}
