#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRolloffMode.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

// A sound emitter on an object: its clip played (looping or once) plus any number of
// overlapping one-shots, heard through the scene's AudioListener. Changes to the fields take
// effect the same frame. Playback runs on real time: a time scale of 0 does not stop sound
// (AudioListener::pause does). Without an AudioSystem in the world nothing plays.
class AudioSource : public Component {
    NR_COMPONENT(AudioSource, Component);

public:
    AudioClipRef clip;
    bool loop = false;
    bool mute = false;
    // 0..1.
    float volume = 1.0f;
    // Playback speed and pitch together (2 = an octave up, twice as fast).
    float pitch = 1.0f;
    // Starts the clip whenever the component is enabled.
    bool playOnAwake = true;
    // 0: a 2D sound heard the same everywhere; 1: fully 3D (roll-off and direction).
    float spatialBlend = 0.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    // Metres.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    // Keeps playing while AudioListener::pause is set (menu sounds during a pause).
    bool ignoreListenerPause = false;

    // Plays `clip` from the start (or from the time last set), stopping what this source played.
    void Play();
    // Plays a clip once on top of whatever plays, at volume × volumeScale; Stop and Pause apply
    // to it too.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();
    // The clip or a one-shot is playing (a paused source is not).
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace nr
