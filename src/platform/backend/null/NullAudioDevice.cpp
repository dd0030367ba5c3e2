/*
 * Simulates voices as table entries holding a clip, its parameters and a position in seconds. Play
 * adds an entry and hands out its number; the other voice calls look that number up and, once the
 * entry is gone, do nothing or answer with stopped, zero or null. Tick moves the positions on and
 * erases voices that reach their end, so without it no voice finishes by itself.
 */
#include "platform/backend/null/NullAudioDevice.h"

#include <cmath>

namespace nr {

NullAudioDevice::NullAudioDevice(int maxVoices) : maxVoices_(maxVoices) {}

std::unique_ptr<AudioDevice> CreateNullAudioDevice() { return std::make_unique<NullAudioDevice>(); }

AudioDevice::Voice NullAudioDevice::Play(const AudioClipRef& clip, const VoiceParams& params, float offset,
                                         const PlayedSound& info) {
    // Refuses before anything is recorded, so played_ holds started sounds only.
    if (!clip || static_cast<int>(voices_.size()) >= maxVoices_) return kNoVoice;
    Voice v = next_++;
    // When the counter comes round to kNoVoice it is skipped, as callers read that value as
    // failure.
    if (next_ == kNoVoice) next_ = 1;
    voices_[v] = VoiceData{clip, params, std::fmax(0.0f, offset), false};
    played_.push_back(info);
    return v;
}

void NullAudioDevice::SetParams(Voice v, const VoiceParams& params) {
    if (auto it = voices_.find(v); it != voices_.end()) it->second.params = params;
}

void NullAudioDevice::Pause(Voice v) {
    if (auto it = voices_.find(v); it != voices_.end()) it->second.paused = true;
}

void NullAudioDevice::Resume(Voice v) {
    if (auto it = voices_.find(v); it != voices_.end()) it->second.paused = false;
}

void NullAudioDevice::Stop(Voice v) { voices_.erase(v); }

AudioDevice::VoiceState NullAudioDevice::State(Voice v) const {
    auto it = voices_.find(v);
    if (it == voices_.end()) return VoiceState::Stopped;
    return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

float NullAudioDevice::Offset(Voice v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? 0.0f : it->second.offset;
}

void NullAudioDevice::Seek(Voice v, float seconds) {
    if (auto it = voices_.find(v); it != voices_.end())
        it->second.offset = std::fmax(0.0f, std::fmin(seconds, it->second.clip->length()));
}

void NullAudioDevice::Tick(float realDt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        VoiceData& d = it->second;
        // A negative pitch counts as 0 and holds the position.
        if (!d.paused) d.offset += realDt * std::fmax(0.0f, d.params.pitch);
        float len = d.clip->length();
        if (d.offset >= len) {
            if (d.params.loop && len > 0) {
                // Keeps the overshoot: a 2 s loop that reaches 2.5 s goes on at 0.5 s. A clip of
                // zero length ends even when looping, since fmod by 0 gives no number.
                d.offset = std::fmod(d.offset, len);
            } else {
                it = voices_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

const VoiceParams* NullAudioDevice::ParamsOf(Voice v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second.params;
}

const AudioClip* NullAudioDevice::ClipOf(Voice v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : it->second.clip.get();
}

}  // namespace nr
