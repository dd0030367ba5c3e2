#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace nr {

// Sound through OpenAL Soft: a pool of sources (voices) created once, one buffer per clip
// uploaded on first use and dropped when the clip is gone. Every voice is placed relative to
// the listener from the direction the audio system worked out (our left-handed frame turned
// into OpenAL's right-handed one here); OpenAL's own distance model is off because the system
// applies the game's roll-off.
class OpenAlAudioDevice : public AudioDevice {
public:
    // Null (and *error set) when there is no output device or no context.
    static std::unique_ptr<OpenAlAudioDevice> Open(std::string* error, int maxVoices = 64);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    const char* name() const override { return deviceName_.c_str(); }
    Voice Play(const AudioClipRef& clip, const VoiceParams& params, float offset, const PlayedSound& info) override;
    void SetParams(Voice v, const VoiceParams& params) override;
    void Pause(Voice v) override;
    void Resume(Voice v) override;
    void Stop(Voice v) override;
    VoiceState State(Voice v) const override;
    float Offset(Voice v) const override;
    void Seek(Voice v, float seconds) override;
    void SetMasterGain(float gain) override;
    void Tick(float realDt) override;

    int voiceCount() const { return static_cast<int>(slots_.size()); }
    int bufferCount() const { return static_cast<int>(buffers_.size()); }

private:
    OpenAlAudioDevice() = default;
    struct Slot {
        unsigned int source = 0;
        uint32_t generation = 0;
        bool busy = false;
        AudioClipRef clip;
    };
    struct Buffer {
        unsigned int id = 0;
        std::weak_ptr<const AudioClip> clip;
    };
    // The busy slot a handle names, or null for a stale or unknown handle.
    Slot* SlotOf(Voice v);
    const Slot* SlotOf(Voice v) const;
    unsigned int BufferFor(const AudioClipRef& clip);
    void Apply(const Slot& s, const VoiceParams& p);
    void Free(Slot& s);

    // ALCdevice* and ALCcontext*, whose type names differ between OpenAL versions.
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::string deviceName_ = "OpenAL";
    std::vector<Slot> slots_;
    std::unordered_map<uint64_t, Buffer> buffers_;
    bool warnedUpload_ = false;
};

// The real audio device for the app; null with *error when sound cannot start (the app then
// logs one line and uses CreateNullAudioDevice()).
std::unique_ptr<AudioDevice> CreateOpenAlAudioDevice(std::string* error);

}  // namespace nr
