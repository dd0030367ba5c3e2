#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace nr {

// Headless sound: voices play silently on the frame clock (a clip of 2 s at pitch 2 ends after
// 1 s of frames) and every started sound is recorded, so tests and reports can see what the game
// played.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(int maxVoices = 64);

    const char* name() const override { return "null"; }
    Voice Play(const AudioClipRef& clip, const VoiceParams& params, float offset, const PlayedSound& info) override;
    void SetParams(Voice v, const VoiceParams& params) override;
    void Pause(Voice v) override;
    void Resume(Voice v) override;
    void Stop(Voice v) override;
    VoiceState State(Voice v) const override;
    float Offset(Voice v) const override;
    void Seek(Voice v, float seconds) override;
    void SetMasterGain(float gain) override { masterGain_ = gain; }
    void Tick(float realDt) override;

    // Every sound started, in order.
    const std::vector<PlayedSound>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    float masterGain() const { return masterGain_; }
    int activeVoices() const { return static_cast<int>(voices_.size()); }
    // What a live voice was last told (null once it stopped).
    const VoiceParams* ParamsOf(Voice v) const;
    // The clip a live voice plays (null once it stopped).
    const AudioClip* ClipOf(Voice v) const;

private:
    struct VoiceData {
        AudioClipRef clip;
        VoiceParams params;
        float offset = 0;
        bool paused = false;
    };
    int maxVoices_;
    Voice next_ = 1;
    float masterGain_ = 1.0f;
    std::unordered_map<Voice, VoiceData> voices_;
    std::vector<PlayedSound> played_;
};

// The headless audio device for the app (--headless, or no sound card).
std::unique_ptr<AudioDevice> CreateNullAudioDevice();

}  // namespace nr
