/*
 * Maps each AudioSource to an entry holding its device voices: one main voice for the clip and a
 * list of one-shots. Calls from sources act on the device at once, while PostLateUpdate brings
 * gain, pitch, direction and pause up to date each frame and then drops finished voices and idle
 * entries. An entry has two pause flags: paused is the source's own request, and devicePaused is
 * what its voices were last told, which the listener's pause also affects. Code that changes
 * either must keep the two consistent.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioRolloff.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/object/Debug.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"

namespace nr {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

AudioSystem::~AudioSystem() {
    for (auto& [src, e] : entries_) StopVoices(e);
}

// Creates the entry on first use. Play, PlayOneShot and SetTime come through here; the other calls
// look up an entry and do nothing, or report defaults, if there is none.
AudioSystem::Entry& AudioSystem::EntryFor(AudioSource& s) {
    Entry& e = entries_[&s];
    if (!e.source) e.source = &s;
    return e;
}

const AudioSystem::Entry* AudioSystem::Find(const AudioSource& s) const {
    auto it = entries_.find(&s);
    return it == entries_.end() ? nullptr : &it->second;
}

AudioSystem::Pose AudioSystem::ListenerPose() const {
    Pose p;
    if (AudioListener* l = AudioListener::Active(World::Current())) {
        p.position = l->transform()->position();
        p.rotation = l->transform()->rotation();
    }
    return p;
}

VoiceParams AudioSystem::ParamsFor(const AudioSource& s, float scale, bool oneShot, const Pose& ear) const {
    VoiceParams p;
    float blend = Mathf::Clamp01(s.spatialBlend);
    Vector3 pos = s.transform()->position();
    float att =
        AudioRolloff::Attenuation(s.rolloffMode, s.minDistance, s.maxDistance, Vector3::Distance(pos, ear.position));
    // Volume is clamped to 0..1 but scale is only kept from going negative, so a scale of 2 can
    // double a quiet source. Volume 0.5, scale 1, full 3D and attenuation 0.25 give 0.125.
    p.gain = s.mute ? 0.0f : Mathf::Clamp01(s.volume) * Mathf::Max(0.0f, scale) * AudioRolloff::BlendedGain(blend, att);
    p.pitch = s.pitch;
    p.loop = !oneShot && s.loop;
    p.positional = blend > 0.0f;
    p.direction = p.positional ? AudioRolloff::Direction(ear.position, ear.rotation, pos, blend) : Vector3{0, 0, 1};
    return p;
}

bool AudioSystem::ShouldPause(const AudioSource& s, const Entry& e) const {
    return e.paused || (AudioListener::pause && !s.ignoreListenerPause);
}

AudioDevice::Voice AudioSystem::Start(AudioSource& s, Entry& e, const AudioClipRef& clip, float scale, bool oneShot,
                                      float offset) {
    PlayedSound info;
    info.clip = clip->name();
    info.source = s.transform()->Path();
    info.volume = s.volume * scale;
    info.pitch = s.pitch;
    info.oneShot = oneShot;
    info.loop = !oneShot && s.loop;
    info.time = Time::time;
    Voice v = device_->Play(clip, ParamsFor(s, scale, oneShot, ListenerPose()), offset, info);
    if (v == AudioDevice::kNoVoice) {
        // Only the first failure is logged, so a busy scene doesn't flood the log.
        if (!warnedBusy_)
            Debug::LogWarning(fmt::format("Audio: no free voice for \"{}\" on {}; further sounds may be dropped",
                                          clip->name(), info.source));
        warnedBusy_ = true;
        return v;
    }
    // The device starts voices playing, so a new one on a paused entry is paused straight away.
    // Play must set devicePaused before it calls Start for this to hold.
    if (e.devicePaused) device_->Pause(v);
    return v;
}

void AudioSystem::StopVoices(Entry& e) {
    if (e.main != AudioDevice::kNoVoice) device_->Stop(e.main);
    for (const OneShot& o : e.oneShots) device_->Stop(o.voice);
    e.main = AudioDevice::kNoVoice;
    e.oneShots.clear();
}

void AudioSystem::Play(AudioSource& s) {
    Entry& e = EntryFor(s);
    // Only the main voice is replaced; one-shots ring on.
    if (e.main != AudioDevice::kNoVoice) device_->Stop(e.main);
    e.main = AudioDevice::kNoVoice;
    if (e.paused) {
        // Cleared before ShouldPause is asked, so that only the listener's pause can still hold
        // the one-shots.
        e.paused = false;
        // A restart also lifts the game's pause from the one-shots still ringing.
        if (e.devicePaused && !ShouldPause(s, e))
            for (const OneShot& o : e.oneShots) device_->Resume(o.voice);
    }
    e.devicePaused = ShouldPause(s, e);
    // The pending start time is used up by this call, even when there is no clip. An offset beyond
    // the clip is cut to its length.
    float offset = e.startTime;
    e.startTime = 0;
    if (!s.clip) return;
    e.main = Start(s, e, s.clip, 1.0f, false, std::fmin(offset, s.clip->length()));
}

void AudioSystem::PlayOneShot(AudioSource& s, const AudioClipRef& clip, float volumeScale) {
    if (!clip) return;
    Entry& e = EntryFor(s);
    Voice v = Start(s, e, clip, volumeScale, true, 0.0f);
    // The scale is kept with the voice because PostLateUpdate works out its gain again each frame.
    if (v != AudioDevice::kNoVoice) e.oneShots.push_back({v, volumeScale});
}

void AudioSystem::Pause(AudioSource& s) {
    auto it = entries_.find(&s);
    if (it == entries_.end()) return;
    Entry& e = it->second;
    e.paused = true;
    // The listener's pause already holds the voices. Recording the request is enough to keep them
    // paused once that pause lifts.
    if (e.devicePaused) return;
    e.devicePaused = true;
    if (e.main != AudioDevice::kNoVoice) device_->Pause(e.main);
    for (const OneShot& o : e.oneShots) device_->Pause(o.voice);
}

void AudioSystem::UnPause(AudioSource& s) {
    auto it = entries_.find(&s);
    if (it == entries_.end() || !it->second.paused) return;
    Entry& e = it->second;
    e.paused = false;
    // While the listener's pause is on, the voices stay paused; PostLateUpdate resumes them when
    // it ends.
    if (!e.devicePaused || ShouldPause(s, e)) return;
    e.devicePaused = false;
    if (e.main != AudioDevice::kNoVoice) device_->Resume(e.main);
    for (const OneShot& o : e.oneShots) device_->Resume(o.voice);
}

void AudioSystem::Stop(AudioSource& s) {
    auto it = entries_.find(&s);
    if (it == entries_.end()) return;
    StopVoices(it->second);
    // The entry itself stays and is removed as idle at the end of the next PostLateUpdate.
    it->second.paused = false;
    it->second.startTime = 0;
}

void AudioSystem::Forget(AudioSource& s) {
    auto it = entries_.find(&s);
    if (it == entries_.end()) return;
    StopVoices(it->second);
    entries_.erase(it);
}

bool AudioSystem::IsPlaying(const AudioSource& s) const {
    const Entry* e = Find(s);
    // Only the source's own pause counts here: a voice held by the listener's pause reads Paused,
    // not Stopped, and still counts as playing.
    if (!e || e->paused) return false;
    if (e->main != AudioDevice::kNoVoice && device_->State(e->main) != AudioDevice::VoiceState::Stopped) return true;
    return std::any_of(e->oneShots.begin(), e->oneShots.end(),
                       [&](const OneShot& o) { return device_->State(o.voice) != AudioDevice::VoiceState::Stopped; });
}

float AudioSystem::GetTime(const AudioSource& s) const {
    const Entry* e = Find(s);
    if (!e) return 0.0f;
    if (e->main != AudioDevice::kNoVoice && device_->State(e->main) != AudioDevice::VoiceState::Stopped)
        return device_->Offset(e->main);
    // With no live main voice, this is the time set for the next Play, or 0.
    return e->startTime;
}

void AudioSystem::SetTime(AudioSource& s, float seconds) {
    Entry& e = EntryFor(s);
    // NaN, infinities and negative times all become 0.
    seconds = std::isfinite(seconds) ? Mathf::Max(0.0f, seconds) : 0.0f;
    if (e.main != AudioDevice::kNoVoice && device_->State(e.main) != AudioDevice::VoiceState::Stopped)
        device_->Seek(e.main, seconds);
    else e.startTime = seconds;
}

void AudioSystem::OnComponentDestroyed(Component* c) {
    if (auto* s = dynamic_cast<AudioSource*>(c)) Forget(*s);
}

// Paused sources count too, and a finished voice counts until the next PostLateUpdate clears it.
int AudioSystem::playingSourceCount() const {
    int n = 0;
    for (const auto& [src, e] : entries_)
        if (e.main != AudioDevice::kNoVoice || !e.oneShots.empty()) ++n;
    return n;
}

void AudioSystem::PostLateUpdate() {
    device_->SetMasterGain(Mathf::Max(0.0f, AudioListener::volume));
    const Pose ear = ListenerPose();
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        AudioSource* s = e.source.get();
        // The source is gone but its entry remains, so its voices are stopped here before the
        // entry goes.
        if (!s) {
            StopVoices(e);
            it = entries_.erase(it);
            continue;
        }
        if (e.main != AudioDevice::kNoVoice) device_->SetParams(e.main, ParamsFor(*s, 1.0f, false, ear));
        for (const OneShot& o : e.oneShots) device_->SetParams(o.voice, ParamsFor(*s, o.scale, true, ear));
        bool pause = ShouldPause(*s, e);
        // The device is told only when the wanted state changes, not every frame.
        if (pause != e.devicePaused) {
            e.devicePaused = pause;
            auto apply = [&](Voice v) { pause ? device_->Pause(v) : device_->Resume(v); };
            if (e.main != AudioDevice::kNoVoice) apply(e.main);
            for (const OneShot& o : e.oneShots) apply(o.voice);
        }
        ++it;
    }
    // Unscaled time keeps sound running at a time scale of 0. Voices may end during this call, so
    // the clean-up comes after it.
    device_->Tick(Time::unscaledDeltaTime);
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (e.main != AudioDevice::kNoVoice && device_->State(e.main) == AudioDevice::VoiceState::Stopped)
            e.main = AudioDevice::kNoVoice;
        std::erase_if(e.oneShots,
                      [&](const OneShot& o) { return device_->State(o.voice) == AudioDevice::VoiceState::Stopped; });
        // A paused entry or one with a pending start time is kept even without voices, as erasing
        // it would lose that state.
        bool idle = e.main == AudioDevice::kNoVoice && e.oneShots.empty() && !e.paused && e.startTime == 0;
        it = idle ? entries_.erase(it) : std::next(it);
    }
}

}  // namespace nr
