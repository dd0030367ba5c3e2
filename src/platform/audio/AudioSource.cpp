/*
 * Forwards each playback call to the audio system of the world the source's object is in. The
 * system is looked up afresh on each call; where there is none, commands do nothing, isPlaying is
 * false and time is 0. The component's enable, disable and destroy events drive the same calls.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/object/World.h"

namespace nr {

namespace {
AudioSystem* SystemOf(const AudioSource* s) {
    World* w = s->gameObject() ? s->gameObject()->world() : nullptr;
    return w ? w->GetSystem<AudioSystem>() : nullptr;
}
}  // namespace

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("rolloffMode", &AudioSource::rolloffMode)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause);
    t.Method("Play", &AudioSource::Play)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    if (auto* s = SystemOf(this)) s->Play(*this);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (auto* s = SystemOf(this)) s->PlayOneShot(*this, oneShot, volumeScale);
}

void AudioSource::Pause() {
    if (auto* s = SystemOf(this)) s->Pause(*this);
}

void AudioSource::UnPause() {
    if (auto* s = SystemOf(this)) s->UnPause(*this);
}

void AudioSource::Stop() {
    if (auto* s = SystemOf(this)) s->Stop(*this);
}

bool AudioSource::isPlaying() const {
    auto* s = SystemOf(this);
    return s && s->IsPlaying(*this);
}

float AudioSource::time() const {
    auto* s = SystemOf(this);
    return s ? s->GetTime(*this) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (auto* s = SystemOf(this)) s->SetTime(*this, seconds);
}

void AudioSource::OnEnable() {
    // Runs at each enable, not just the first, so a source switched off and on starts its clip
    // over.
    if (playOnAwake && clip) Play();
}

// Stop also clears a pause and a pending start time, so neither carries over to the next enable.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    // Drops the system's entry for this source, which is keyed by its address.
    if (auto* s = SystemOf(this)) s->Forget(*this);
}

}  // namespace nr
