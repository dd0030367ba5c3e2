#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nr {

// A mono sound in memory: float samples in -1..1 at a sample rate. Clips are immutable once
// made and shared (AudioClipRef); a backend keys its own copy of the data by id().
class AudioClip {
public:
    AudioClip(std::string name, int frequency, std::vector<float> samples);

    const std::string& name() const { return name_; }
    // Samples per second.
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    // Number of samples.
    int samples() const { return static_cast<int>(data_.size()); }
    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(data_.size()) / frequency_ : 0.0f; }
    const std::vector<float>& data() const { return data_; }
    // Unique per clip made in this process.
    uint64_t id() const { return id_; }
    // Largest absolute sample value.
    float Peak() const;
    // The samples as signed 16-bit PCM (clamped).
    std::vector<int16_t> ToPcm16() const;

    // How scene data named this clip (a file path or a synth description as JSON), so a saved
    // scene names it the same way; empty for clips made in code.
    std::string source;

private:
    std::string name_;
    int frequency_;
    std::vector<float> data_;
    uint64_t id_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace nr

#include "platform/audio/AudioClipCodec.h"
