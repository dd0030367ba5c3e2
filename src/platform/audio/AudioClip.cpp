/*
 * Numbers each clip as it is made and derives its peak and 16-bit form from the stored samples.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <cmath>

namespace nr {

namespace {
// Atomic, so clips made on different threads still get distinct ids.
std::atomic<uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, int frequency, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), data_(std::move(samples)), id_(g_nextClipId++) {}

float AudioClip::Peak() const {
    float p = 0.0f;
    for (float s : data_) p = std::fmax(p, std::fabs(s));
    return p;
}

std::vector<int16_t> AudioClip::ToPcm16() const {
    std::vector<int16_t> out(data_.size());
    for (size_t i = 0; i < data_.size(); ++i) {
        float s = data_[i];
        if (!(s >= -1.0f)) s = -1.0f;  // also catches NaN
        if (s > 1.0f) s = 1.0f;
        // Scaling by 32767 maps 1.0 to 32767 and -1.0 to -32767, which both fit.
        out[i] = static_cast<int16_t>(std::lrint(s * 32767.0f));
    }
    return out;
}

}  // namespace nr
