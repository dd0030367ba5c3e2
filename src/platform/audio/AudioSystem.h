#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/object/WorldSystem.h"

namespace nr {

class AudioSource;

// The world's sound: plays AudioSources on an AudioDevice. Each frame after the late updates it
// takes the listener's pose from the active AudioListener, brings every playing voice up to date
// with its source (volume, pitch, roll-off, direction, pause), advances the device and frees
// the voices that finished. Sources reach it through their world.
class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;

    AudioDevice& device() { return *device_; }

    void PostLateUpdate() override;
    void OnComponentDestroyed(Component* c) override;

    // The operations of AudioSource.
    void Play(AudioSource& s);
    void PlayOneShot(AudioSource& s, const AudioClipRef& clip, float volumeScale);
    void Pause(AudioSource& s);
    void UnPause(AudioSource& s);
    void Stop(AudioSource& s);
    bool IsPlaying(const AudioSource& s) const;
    float GetTime(const AudioSource& s) const;
    void SetTime(AudioSource& s, float seconds);
    // Stops and forgets a source that is going away.
    void Forget(AudioSource& s);

    // Sources holding at least one voice.
    int playingSourceCount() const;

private:
    using Voice = AudioDevice::Voice;
    struct OneShot {
        Voice voice;
        float scale;
    };
    struct Entry {
        Ref<AudioSource> source;
        Voice main = AudioDevice::kNoVoice;
        std::vector<OneShot> oneShots;
        bool paused = false;        // paused by the game
        bool devicePaused = false;  // voices are paused on the device (game or listener pause)
        float startTime = 0;        // where the next Play starts
    };
    struct Pose {
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
    };
    Entry& EntryFor(AudioSource& s);
    const Entry* Find(const AudioSource& s) const;
    Pose ListenerPose() const;
    VoiceParams ParamsFor(const AudioSource& s, float scale, bool oneShot, const Pose& ear) const;
    Voice Start(AudioSource& s, Entry& e, const AudioClipRef& clip, float scale, bool oneShot, float offset);
    bool ShouldPause(const AudioSource& s, const Entry& e) const;
    void StopVoices(Entry& e);

    std::unique_ptr<AudioDevice> device_;
    std::unordered_map<const AudioSource*, Entry> entries_;
    bool warnedBusy_ = false;
};

}  // namespace nr
