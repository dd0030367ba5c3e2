#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace nr {

// Cost of each pass of the frame, for tuning the renderer on a software driver. With
// NR_GL_PASS_TIMES=N in the environment the device waits for the GPU after every pass and logs
// each pass's mean wall-clock and process CPU milliseconds every N frames (CPU time counts the
// rasteriser's threads and holds steadier than wall-clock on a busy machine); otherwise every
// call returns at once.
class GlPassTimer {
public:
    GlPassTimer();
    bool enabled() const { return every_ > 0; }
    // Starts the clock for the frame's first pass.
    void BeginFrame();
    // Ends the pass called `pass` (a string literal) and starts the next one; passes drawn
    // outside a frame (preparing a scene, a screenshot) are not counted.
    void Mark(const char* pass);
    void EndFrame();

private:
    struct Pass {
        const char* name;
        double wallMs, cpuMs;
    };
    static double CpuMs();
    int every_ = 0;
    int frames_ = 0;
    bool inFrame_ = false;
    std::vector<Pass> passes_;
    std::chrono::steady_clock::time_point last_;
    double lastCpuMs_ = 0;
};

}  // namespace nr
