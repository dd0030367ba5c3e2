#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace nr {

// The game's own sounds, made in code. Every clip is deterministic (same arguments, same
// samples), peaks at or below 0.9 and is mono at kSampleRate. Loops (engine notes, skid, music)
// hold a whole number of periods of everything in them, so they repeat without a click.
class AudioSynth {
public:
    static constexpr int kSampleRate = 44100;

    // Engine notes for a bike: the game plays the three together and pitches them by engine speed.
    enum class EngineNote { Idle, Low, High };
    enum class Jingle { Win, Lose, Collect, Checkpoint, Countdown, Go, Unlock };
    enum class MusicStyle { Menu, Career, Highway, FunMode, Race };
    enum class Wave { Sine, Square, Saw, Triangle };

    // A looping engine note: harmonics of the firing frequency with a half-order rumble and, for
    // the high note, a combustion rasp. fundamentalHz 0 uses the note's own (FundamentalOf).
    static AudioClipRef Engine(EngineNote note, float fundamentalHz = 0.0f, float seconds = 1.0f);
    // The firing frequency a note actually uses, in Hz (rounded so the loop is seamless).
    static float FundamentalOf(EngineNote note, float fundamentalHz = 0.0f);

    // Filtered noise with an attack and an exponential decay (time constant, seconds); a loop
    // wraps its filters around so it repeats seamlessly. Cut-offs in Hz, 0 for none.
    struct NoiseParams {
        float seconds = 0.5f;
        float attack = 0.003f;
        float decay = 0.15f;  // 0: no decay
        float lowpass = 0.0f;
        float highpass = 0.0f;
        bool loop = false;
        uint32_t seed = 1;
    };
    static AudioClipRef Noise(const NoiseParams& p, const std::string& name = "noise");
    // A crash: a noise burst, a low body thump and a few metal partials.
    static AudioClipRef Crash(float seconds = 1.2f, uint32_t seed = 1);
    // A looping tyre skid: band-limited noise with a faint squeal.
    static AudioClipRef Skid(float seconds = 1.0f, uint32_t seed = 1);
    // A landing thump.
    static AudioClipRef Landing(float seconds = 0.35f, uint32_t seed = 1);
    // A short UI click.
    static AudioClipRef Click(float frequency = 1800.0f, float seconds = 0.03f);
    static AudioClipRef MakeJingle(Jingle kind);
    // Notes by MIDI number, one after another, each noteSeconds long (the last one rings on).
    static AudioClipRef Notes(const std::vector<int>& midiNotes, float noteSeconds, const std::string& name);
    // A looping music bed: drums, bass, pad and an arpeggio over a four-chord progression.
    // bpm 0 uses the style's tempo.
    static AudioClipRef Music(MusicStyle style, int bars = 8, float bpm = 0.0f, uint32_t seed = 1);
    // A plain tone with an optional exponential decay (seconds, 0 for none) and a short fade out.
    static AudioClipRef Tone(float frequency, float seconds, Wave wave = Wave::Sine, float decay = 0.0f);

    // Hz of a MIDI note number (69 = A4 = 440 Hz).
    static float MidiToHz(float note);
    // Scales the samples so the peak is `peak` (no change for silence).
    static void Normalise(std::vector<float>& samples, float peak);
};

}  // namespace nr
