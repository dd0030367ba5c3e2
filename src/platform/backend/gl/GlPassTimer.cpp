/*
 * Charges the time since the previous mark to the pass named at the next one, summing by name
 * until enough frames have gone by to log the means and start over. A frame runs BeginFrame, then
 * a Mark after each pass, then EndFrame; time after the last Mark is charged to no pass.
 */
#include "platform/backend/gl/GlPassTimer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <epoxy/gl.h>

#include "platform/object/Debug.h"

namespace nr {

GlPassTimer::GlPassTimer() {
    // Text that isn't a number reads as 0 and negatives are raised to 0, which leaves timing off.
    if (const char* v = std::getenv("NR_GL_PASS_TIMES")) every_ = std::max(std::atoi(v), 0);
}

double GlPassTimer::CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void GlPassTimer::BeginFrame() {
    if (!enabled()) return;
    // Work queued earlier must finish first, or the first pass would pay for it.
    glFinish();
    inFrame_ = true;
    last_ = std::chrono::steady_clock::now();
    lastCpuMs_ = CpuMs();
}

void GlPassTimer::Mark(const char* pass) {
    if (!enabled() || !inFrame_) return;
    glFinish();
    auto now = std::chrono::steady_clock::now();
    double wall = std::chrono::duration<double, std::milli>(now - last_).count();
    double cpuNow = CpuMs(), cpu = cpuNow - lastCpuMs_;
    last_ = now;
    lastCpuMs_ = cpuNow;
    for (Pass& p : passes_)
        if (std::strcmp(p.name, pass) == 0) {
            p.wallMs += wall;
            p.cpuMs += cpu;
            return;
        }
    passes_.push_back({pass, wall, cpu});
}

void GlPassTimer::EndFrame() {
    inFrame_ = false;
    if (!enabled() || ++frames_ < every_) return;
    std::string line = fmt::format("GL pass times, mean of {} frames, wall/CPU ms:", frames_);
    double wall = 0, cpu = 0;
    for (const Pass& p : passes_) {
        line += fmt::format(" {} {:.2f}/{:.2f}", p.name, p.wallMs / frames_, p.cpuMs / frames_);
        wall += p.wallMs;
        cpu += p.cpuMs;
    }
    Debug::Log(line + fmt::format(", total {:.2f}/{:.2f}", wall / frames_, cpu / frames_));
    passes_.clear();
    frames_ = 0;
}

}  // namespace nr
