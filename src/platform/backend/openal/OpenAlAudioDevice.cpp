/*
 * Plays clips on a fixed pool of OpenAL sources. Play takes a free slot, attaches the clip's
 * cached buffer and returns a handle made of the slot's position and a generation number. The
 * other voice calls turn the handle back into a slot through SlotOf, which rejects handles whose
 * slot was freed or reused. Tick must run regularly: it frees slots whose sound has ended and then
 * deletes buffers whose clip no longer exists.
 */
#include "platform/backend/openal/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "platform/object/Debug.h"

namespace nr {

namespace {
// A handle keeps the slot index plus one in its low 10 bits and the generation in the upper 22:
// slot 0 at generation 3 is 3 * 1024 + 1 = 3073. The plus one keeps a handle's low bits from being
// zero.
constexpr uint32_t kIndexBits = 10;
ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
}  // namespace

std::unique_ptr<AudioDevice> CreateOpenAlAudioDevice(std::string* error) { return OpenAlAudioDevice::Open(error); }

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(std::string* error, int maxVoices) {
    // Owned from the start, so each early return below runs the destructor, which releases
    // whatever was opened so far.
    std::unique_ptr<OpenAlAudioDevice> d(new OpenAlAudioDevice());
    d->device_ = alcOpenDevice(nullptr);
    if (!d->device_) {
        if (error) *error = "no audio output device (OpenAL could not open one)";
        return nullptr;
    }
    d->context_ = alcCreateContext(Dev(d->device_), nullptr);
    if (!d->context_ || !alcMakeContextCurrent(Ctx(d->context_))) {
        if (error) *error = "the audio device refused an OpenAL context";
        return nullptr;
    }
    if (const ALCchar* n = alcGetString(Dev(d->device_), ALC_DEVICE_SPECIFIER))
        d->deviceName_ = std::string("OpenAL: ") + n;
    alDistanceModel(AL_NONE);
    // Clears any earlier error, so the check in the loop speaks for alGenSources alone.
    alGetError();
    // The upper limit of 1022 makes index + 1 fit in the handle's 10 bits.
    maxVoices = std::clamp(maxVoices, 1, static_cast<int>(kIndexMask) - 1);
    for (int i = 0; i < maxVoices; ++i) {
        ALuint src = 0;
        alGenSources(1, &src);
        // Running out of sources is no failure: the pool keeps those it got, and only an empty
        // pool makes Open fail.
        if (alGetError() != AL_NO_ERROR) break;
        alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(src, AL_ROLLOFF_FACTOR, 0.0f);
        Slot slot;
        slot.source = src;
        d->slots_.push_back(slot);
    }
    if (d->slots_.empty()) {
        if (error) *error = "the audio device offers no sound sources";
        return nullptr;
    }
    return d;
}

// The order matters: OpenAL will not delete a buffer that a source still uses, so sources are
// detached and deleted first. The context must be current for those calls, and it is destroyed
// before its device is closed.
OpenAlAudioDevice::~OpenAlAudioDevice() {
    if (context_) alcMakeContextCurrent(Ctx(context_));
    for (Slot& s : slots_) {
        alSourceStop(s.source);
        alSourcei(s.source, AL_BUFFER, 0);
        alDeleteSources(1, &s.source);
    }
    for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b.id);
    if (context_) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(context_));
    }
    if (device_) alcCloseDevice(Dev(device_));
}

OpenAlAudioDevice::Slot* OpenAlAudioDevice::SlotOf(Voice v) {
    // Low bits of 0 wrap round to a huge index here, which the range check then turns away.
    uint32_t index = (v & kIndexMask) - 1;
    if (v == kNoVoice || index >= slots_.size()) return nullptr;
    Slot& s = slots_[index];
    return s.busy && s.generation == (v >> kIndexBits) ? &s : nullptr;
}

const OpenAlAudioDevice::Slot* OpenAlAudioDevice::SlotOf(Voice v) const {
    return const_cast<OpenAlAudioDevice*>(this)->SlotOf(v);
}

// Returns the clip's buffer, uploading it on first use, or 0 when OpenAL refuses it. A failed
// upload is not cached, so the next Play of that clip tries again.
unsigned int OpenAlAudioDevice::BufferFor(const AudioClipRef& clip) {
    auto it = buffers_.find(clip->id());
    if (it != buffers_.end()) return it->second.id;
    std::vector<int16_t> pcm = clip->ToPcm16();
    // A clip without samples gets a single silent one, so the upload has data to take.
    if (pcm.empty()) pcm.push_back(0);
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        // Warns once per device, whatever the number of clips that fail later.
        if (!warnedUpload_)
            Debug::LogWarning(fmt::format("Audio: clip \"{}\" could not be loaded into OpenAL", clip->name()));
        warnedUpload_ = true;
        return 0;
    }
    // The cache holds the clip weakly, so it does not keep the clip alive and Tick can see when it
    // is gone.
    buffers_[clip->id()] = Buffer{id, clip};
    return id;
}

void OpenAlAudioDevice::Apply(const Slot& s, const VoiceParams& p) {
    // Our frame is left-handed with +z ahead; OpenAL's listener looks down -z.
    alSource3f(s.source, AL_POSITION, p.direction.x, p.direction.y, -p.direction.z);
    // A gain that is NaN or infinite becomes silence, and a negative one is raised to 0.
    alSourcef(s.source, AL_GAIN, std::isfinite(p.gain) ? std::max(0.0f, p.gain) : 0.0f);
    // A non-finite pitch plays at normal speed. The lower bound keeps the value above zero, so a
    // pitch of 0 crawls at a thousandth of the speed.
    float pitch = std::isfinite(p.pitch) ? std::clamp(p.pitch, 0.001f, 10.0f) : 1.0f;
    alSourcef(s.source, AL_PITCH, pitch);
    alSourcei(s.source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
}

// Detaching the buffer and dropping the clip reference are what let Tick delete the buffer later.
// Clearing busy makes the voice's handle stale at once.
void OpenAlAudioDevice::Free(Slot& s) {
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
    s.busy = false;
    s.clip.reset();
}

AudioDevice::Voice OpenAlAudioDevice::Play(const AudioClipRef& clip, const VoiceParams& params, float offset,
                                           const PlayedSound&) {
    if (!clip) return kNoVoice;
    Slot* free = nullptr;
    for (Slot& s : slots_) {
        if (s.busy) {
            ALint state = 0;
            alGetSourcei(s.source, AL_SOURCE_STATE, &state);
            if (state != AL_STOPPED) continue;
            // The sound ended since the last Tick, so its slot can be reused right away. A paused
            // voice is not stopped and keeps its slot.
            Free(s);
        }
        free = &s;
        break;
    }
    if (!free) return kNoVoice;
    ALuint buffer = BufferFor(clip);
    // Checked before the slot is marked busy, so a failed upload leaves the slot free.
    if (!buffer) return kNoVoice;
    Slot& s = *free;
    s.busy = true;
    s.clip = clip;
    // A new generation for each use makes handles from the slot's earlier voices miss in SlotOf.
    // It wraps within 22 bits, the room it has in the handle.
    s.generation = (s.generation + 1) & ((1u << (32 - kIndexBits)) - 1);
    alSourcei(s.source, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(s, params);
    if (offset > 0) alSourcef(s.source, AL_SEC_OFFSET, std::min(offset, clip->length()));
    alSourcePlay(s.source);
    auto index = static_cast<uint32_t>(&s - slots_.data());
    return (s.generation << kIndexBits) | (index + 1);
}

void OpenAlAudioDevice::SetParams(Voice v, const VoiceParams& params) {
    if (Slot* s = SlotOf(v)) Apply(*s, params);
}

void OpenAlAudioDevice::Pause(Voice v) {
    if (Slot* s = SlotOf(v)) alSourcePause(s->source);
}

void OpenAlAudioDevice::Resume(Voice v) {
    Slot* s = SlotOf(v);
    if (!s) return;
    ALint state = 0;
    alGetSourcei(s->source, AL_SOURCE_STATE, &state);
    // Playing a source that is already playing would restart it from the beginning, so only a
    // paused one is resumed.
    if (state == AL_PAUSED) alSourcePlay(s->source);
}

void OpenAlAudioDevice::Stop(Voice v) {
    if (Slot* s = SlotOf(v)) Free(*s);
}

AudioDevice::VoiceState OpenAlAudioDevice::State(Voice v) const {
    const Slot* s = SlotOf(v);
    if (!s) return VoiceState::Stopped;
    ALint state = 0;
    alGetSourcei(s->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    // Also covers a sound that ended but whose slot Tick has not freed yet.
    return VoiceState::Stopped;
}

float OpenAlAudioDevice::Offset(Voice v) const {
    const Slot* s = SlotOf(v);
    if (!s) return 0.0f;
    ALfloat sec = 0;
    alGetSourcef(s->source, AL_SEC_OFFSET, &sec);
    return sec;
}

void OpenAlAudioDevice::Seek(Voice v, float seconds) {
    if (Slot* s = SlotOf(v)) alSourcef(s->source, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, s->clip->length()));
}

void OpenAlAudioDevice::SetMasterGain(float gain) {
    alListenerf(AL_GAIN, std::isfinite(gain) ? std::max(0.0f, gain) : 0.0f);
}

void OpenAlAudioDevice::Tick(float) {
    // Slots go first: a voice may hold the last reference to its clip, and once that is dropped
    // the loop below can delete the buffer in the same call.
    for (Slot& s : slots_) {
        if (!s.busy) continue;
        ALint state = 0;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) Free(s);
    }
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace nr
