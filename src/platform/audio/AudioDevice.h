#pragma once
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/PlayedSound.h"
#include "platform/audio/VoiceParams.h"

namespace nr {

// The sound output the audio system drives: voices that each play one clip. The OpenAL device
// is the real one; the null device plays silently on a virtual clock and records what was
// played.
class AudioDevice {
public:
    using Voice = uint32_t;
    static constexpr Voice kNoVoice = 0;
    enum class VoiceState { Playing, Paused, Stopped };

    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;

    // Starts a clip `offset` seconds in; kNoVoice when every voice is busy. `info` describes the
    // sound for the record (clip, source, volume, pitch, one-shot, time).
    virtual Voice Play(const AudioClipRef& clip, const VoiceParams& params, float offset, const PlayedSound& info) = 0;
    virtual void SetParams(Voice v, const VoiceParams& params) = 0;
    virtual void Pause(Voice v) = 0;
    virtual void Resume(Voice v) = 0;
    // Stops and frees the voice; its handle then reads Stopped.
    virtual void Stop(Voice v) = 0;
    // Stopped also for a voice that played to its end, and for unknown handles.
    virtual VoiceState State(Voice v) const = 0;
    // Seconds into the clip.
    virtual float Offset(Voice v) const = 0;
    virtual void Seek(Voice v, float seconds) = 0;
    // The listener's master volume.
    virtual void SetMasterGain(float gain) = 0;
    // Once per frame after the voices were updated; realDt is the frame's real time.
    virtual void Tick(float realDt) = 0;
};

}  // namespace nr
