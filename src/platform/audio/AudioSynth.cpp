/*
 * Builds sounds as arrays of float samples. A generator works out a sample count, fills a buffer
 * from sines, sweeps and seeded noise, shapes it with filters and envelopes, and hands it to Make,
 * which scales the peak and wraps the samples in a clip. One-shots end in a short fade, while
 * loops rely on cyclic filters, whole periods or writes that wrap round the end. Random numbers
 * come from a generator seeded for each clip, so the order of draws is part of the sound: adding
 * or moving one changes what follows.
 */
#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace nr {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kSr = static_cast<float>(AudioSynth::kSampleRate);

// Sine of a phase given in cycles, from a table (synthesis runs millions of these at start-up).
float SinCycles(double cycles) {
    // There are 4097 entries for 4096 steps: the last repeats the first point of the cycle, so
    // table[i + 1] is valid even for i = 4095.
    static const std::array<float, 4097> table = [] {
        std::array<float, 4097> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / 4096.0));
        return t;
    }();
    // Subtracting the floor also handles negative phases: -0.25 becomes 0.75. A phase of 0.25
    // lands on entry 1024, the crest.
    double f = cycles - std::floor(cycles);
    double x = f * 4096.0;
    int i = static_cast<int>(x);
    float frac = static_cast<float>(x - i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// xorshift32: small, fast and the same on every platform.
struct Rng {
    uint32_t s;
    // Xorshift can't leave a state of zero, so a zero seed is swapped for a fixed non-zero one.
    explicit Rng(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // Keeps the top 24 bits, which a float holds exactly. Dividing by 2^23 gives 0 to just under
    // 2, and the subtraction centres that on zero.
    float Uniform() { return static_cast<float>(Next() >> 8) / 8388608.0f - 1.0f; }  // -1..1
};

std::vector<float> WhiteNoise(int n, Rng& rng) {
    std::vector<float> v(n);
    for (float& x : v) x = rng.Uniform();
    return v;
}

// One-pole low-pass at fc Hz. A cyclic filter starts from the state it ends in, so a loop
// stays continuous across its seam.
void LowPass(std::vector<float>& v, float fc, bool cyclic) {
    if (fc <= 0 || v.empty()) return;
    // The share of the gap to the input that the output closes per sample: about 0.47 at 4410 Hz,
    // and smaller for lower cut-offs.
    float a = 1.0f - std::exp(static_cast<float>(-kTwoPi) * fc / kSr);
    float y = 0;
    // This first pass writes nothing; it only brings y to the state at the loop's end.
    if (cyclic)
        for (float x : v) y += a * (x - y);
    for (float& x : v) {
        y += a * (x - y);
        x = y;
    }
}

// Subtracts a low-passed copy from the input, so what remains is the content above fc. The copy is
// needed because LowPass works in place.
void HighPass(std::vector<float>& v, float fc, bool cyclic) {
    if (fc <= 0 || v.empty()) return;
    std::vector<float> low = v;
    LowPass(low, fc, cyclic);
    for (size_t i = 0; i < v.size(); ++i) v[i] -= low[i];
}

// Fades the last `seconds` to silence so a one-shot never ends on a step.
void FadeOut(std::vector<float>& v, float seconds) {
    // The fade is capped at the clip's length, and i counts back from the last sample, which is
    // multiplied by 0. If n is 0 the loop doesn't run, so nothing is divided by zero.
    int n = std::min<int>(static_cast<int>(v.size()), static_cast<int>(seconds * kSr));
    for (int i = 0; i < n; ++i) v[v.size() - 1 - i] *= static_cast<float>(i) / n;
}

// Adds a voice of `length` samples from `start`, wrapping round the end of a loop.
void AddWrapped(std::vector<float>& buf, int64_t start, int length, const std::function<float(float t)>& voice) {
    const int64_t n = static_cast<int64_t>(buf.size());
    if (n == 0) return;
    // The second modulo makes a negative start valid: -1 in a buffer of 10 gives index 9. The
    // voice is called once per sample in rising order, which voices that carry a phase or a noise
    // index depend on.
    for (int j = 0; j < length; ++j) buf[static_cast<size_t>(((start + j) % n + n) % n)] += voice(j / kSr);
}

// A sine whose frequency falls exponentially from f1 to f0 (a drum or body thump).
struct Sweep {
    float f0, f1, tau;
    double phase = 0;
    // Adds up the phase sample by sample, since multiplying a changing frequency by t would give
    // the wrong pitch. It must therefore be called once per sample, in order and from a fresh copy
    // for each hit; t sets only the current frequency.
    float operator()(float t) {
        float f = f0 + (f1 - f0) * std::exp(-t / tau);
        phase += f / kSr;
        return SinCycles(phase);
    }
};

AudioClipRef Make(const std::string& name, std::vector<float> samples, float peak) {
    AudioSynth::Normalise(samples, peak);
    return std::make_shared<AudioClip>(name, AudioSynth::kSampleRate, std::move(samples));
}

const char* NoteName(AudioSynth::EngineNote n) {
    switch (n) {
        case AudioSynth::EngineNote::Idle:
            return "engine_idle";
        case AudioSynth::EngineNote::Low:
            return "engine_low";
        case AudioSynth::EngineNote::High:
            return "engine_high";
    }
    return "engine";
}

}  // namespace

// Twelve semitones double the frequency, so note 81 gives 880 Hz.
float AudioSynth::MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

void AudioSynth::Normalise(std::vector<float>& samples, float peak) {
    float p = 0;
    for (float s : samples) p = std::fmax(p, std::fabs(s));
    // Near-silence is left alone, as dividing by a tiny peak would blow it up. Otherwise a peak of
    // 0.5 with a target of 0.8 scales by 1.6.
    if (p < 1e-9f) return;
    float k = peak / p;
    for (float& s : samples) s *= k;
}

float AudioSynth::FundamentalOf(EngineNote note, float fundamentalHz) {
    float base = fundamentalHz > 0 ? fundamentalHz
                                   : (note == EngineNote::Idle  ? 40.0f
                                      : note == EngineNote::Low ? 55.0f
                                                                : 85.0f);
    // The loop repeats every two firings (the half-order rumble), a whole number of samples.
    int period = std::max(2, static_cast<int>(std::lround(2.0 * kSampleRate / base)));
    // Gives the frequency the rounded period really has. A base of 40 Hz fits exactly in 2205
    // samples, while 55 Hz needs 1603.6, rounds to 1604 and comes out as about 54.99 Hz.
    return 2.0f * kSampleRate / static_cast<float>(period);
}

AudioClipRef AudioSynth::Engine(EngineNote note, float fundamentalHz, float seconds) {
    const float f0 = FundamentalOf(note, fundamentalHz);
    // Recovers the same whole period that FundamentalOf rounded to; the two formulas must stay in
    // step or the loop no longer closes.
    const int period = static_cast<int>(std::lround(2.0 * kSampleRate / f0));
    // The length is rounded to whole periods, at least one. One second of the low note becomes 27
    // periods of 1604 samples, or 43308 samples, slightly under a second.
    const int repeats = std::max(1, static_cast<int>(std::lround(seconds * kSampleRate / period)));
    const int n = repeats * period;
    // Harmonic strengths: the idle note is round and low, the high note bright and buzzy.
    static const std::vector<float> idle = {1.0f, 0.6f, 0.45f, 0.3f, 0.2f, 0.12f, 0.08f, 0.05f};
    static const std::vector<float> low = {1.0f, 0.8f, 0.6f, 0.5f, 0.35f, 0.25f, 0.18f, 0.12f, 0.08f, 0.05f};
    static const std::vector<float> high = {0.8f, 1.0f, 0.85f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.25f, 0.2f, 0.15f, 0.1f};
    const std::vector<float>& harm = note == EngineNote::Idle ? idle : note == EngineNote::Low ? low : high;
    const float rumble = note == EngineNote::Idle ? 0.35f : note == EngineNote::Low ? 0.25f : 0.1f;
    Rng rng(1234u + static_cast<uint32_t>(note));
    std::vector<double> phase(harm.size() + 1);
    // Start phases in cycles, 0 to 1: entry 0 belongs to the rumble and entry k + 1 to harm[k].
    for (double& p : phase) p = (rng.Uniform() + 1.0) * 0.5;

    std::vector<float> out(n);
    for (int i = 0; i < n; ++i) {
        // Phases in exact integer steps: harmonic k of f0 turns 2k times per period.
        float s = rumble * SinCycles(static_cast<double>(i % period) / period + phase[0]);
        for (size_t k = 0; k < harm.size(); ++k) {
            // The remainder is taken in integers, so the phase is exactly 0 at each period start,
            // the seam included. With a period of 2205 and k = 0, sample 1103 gives 2206 % 2205 =
            // 1, just into the second firing. The 64-bit product leaves room for long clips.
            int64_t turns = (2 * static_cast<int64_t>(k + 1) * i) % period;
            s += harm[k] * SinCycles(static_cast<double>(turns) / period + phase[k + 1]);
        }
        out[i] = s;
    }
    if (note == EngineNote::High) {
        std::vector<float> rasp = WhiteNoise(n, rng);
        LowPass(rasp, 3000.0f, true);
        // Measured before the rasp goes in, so the rasp is scaled against the harmonics alone.
        float peak = 0;
        for (float s : out) peak = std::fmax(peak, std::fabs(s));
        for (int i = 0; i < n; ++i) {
            double c = static_cast<double>((2 * static_cast<int64_t>(i)) % period) / period;
            // The quarter-cycle shift puts the crest at the start of each firing. The fourth power
            // narrows it: 1 at the start, 0.0625 a quarter of the way through and 0 halfway.
            float pulse = std::pow(0.5f + 0.5f * SinCycles(c + 0.25), 4.0f);
            out[i] += rasp[i] * pulse * 0.25f * peak;
        }
    }
    return Make(NoteName(note), std::move(out), 0.8f);
}

// Filters the noise first and shapes it afterwards, so the attack still starts from zero. A loop
// skips the envelope and the fade, which would break its seam; attack and decay then have no
// effect.
AudioClipRef AudioSynth::Noise(const NoiseParams& p, const std::string& name) {
    int n = std::max(1, static_cast<int>(p.seconds * kSr));
    Rng rng(p.seed);
    std::vector<float> v = WhiteNoise(n, rng);
    HighPass(v, p.highpass, p.loop);
    LowPass(v, p.lowpass, p.loop);
    if (!p.loop) {
        for (int i = 0; i < n; ++i) {
            float t = i / kSr;
            // The attack is a straight ramp that multiplies the decay, and the decay is already
            // running during it. With a decay of 0.15, the level is down to about 37% after 0.15
            // s.
            float env = p.attack > 0 ? std::fmin(1.0f, t / p.attack) : 1.0f;
            if (p.decay > 0) env *= std::exp(-t / p.decay);
            v[i] *= env;
        }
        FadeOut(v, 0.005f);
    }
    return Make(name, std::move(v), 0.9f);
}

AudioClipRef AudioSynth::Crash(float seconds, uint32_t seed) {
    int n = std::max(1, static_cast<int>(seconds * kSr));
    Rng rng(seed);
    std::vector<float> noise = WhiteNoise(n, rng);
    LowPass(noise, 4000.0f, false);
    // Drawn from the same generator after the first noise, so swapping the two changes both.
    std::vector<float> debris = WhiteNoise(n, rng);
    LowPass(debris, 2500.0f, false);
    // Sweep takes the final frequency first: this one falls from 110 Hz towards 40 Hz and passes
    // about 66 Hz after 0.08 s.
    Sweep body{40.0f, 110.0f, 0.08f};
    // The upper partials are not whole multiples of the first, so together they sound like struck
    // metal and not like a pitched note.
    const float metal[] = {523.0f, 1131.0f, 1873.0f, 2650.0f};
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i) {
        float t = i / kSr;
        float s = noise[i] * std::fmin(1.0f, t / 0.003f) * std::exp(-t / 0.3f);
        // The debris is a second burst 0.12 s after the impact, with its own decay counted from
        // that moment.
        float td = t - 0.12f;
        if (td > 0) s += 0.5f * debris[i] * std::exp(-td / 0.2f);
        s += 0.9f * body(t) * std::exp(-t / 0.18f);
        for (float f : metal) s += 0.12f * SinCycles(f * t) * std::exp(-t / 0.35f);
        v[i] = s;
    }
    FadeOut(v, 0.01f);
    return Make("crash", std::move(v), 0.9f);
}

AudioClipRef AudioSynth::Skid(float seconds, uint32_t seed) {
    // A whole number of tenths of a second: the 10 Hz wobble and the 1100 Hz squeal then close.
    const int tenth = AudioSynth::kSampleRate / 10;
    // Rounds to the nearest tenth, with a minimum of one: 0.26 s becomes three tenths, 13230
    // samples.
    int n = std::max(1, static_cast<int>(std::lround(seconds * 10.0f))) * tenth;
    Rng rng(seed);
    std::vector<float> v = WhiteNoise(n, rng);
    HighPass(v, 700.0f, true);
    LowPass(v, 3000.0f, true);
    // Taken after the filters, which lower the noise level, so the squeal keeps a fixed ratio to
    // what is left.
    float noisePeak = 0;
    for (float s : v) noisePeak = std::fmax(noisePeak, std::fabs(s));
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // One 10 Hz sine moves the noise gain between 0.5 and 1.
        float wobble = SinCycles(10.0 * t);
        // Dividing by 6.2832 turns a 0.8 radian phase swing into cycles. At 10 Hz that bends the
        // squeal by about 8 Hz either way of 1100.
        float squeal = SinCycles(1100.0 * t + 0.8 * SinCycles(10.0 * t + 0.25) / 6.2832);
        v[i] = v[i] * (0.75f + 0.25f * wobble) + 0.15f * noisePeak * squeal;
    }
    return Make("skid", std::move(v), 0.8f);
}

AudioClipRef AudioSynth::Landing(float seconds, uint32_t seed) {
    int n = std::max(1, static_cast<int>(seconds * kSr));
    Rng rng(seed);
    std::vector<float> noise = WhiteNoise(n, rng);
    LowPass(noise, 900.0f, false);
    Sweep thump{45.0f, 90.0f, 0.05f};
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i) {
        float t = i / kSr;
        // The noise dies away faster than the thump, so the hit starts rough and ends as a low
        // tone falling from 90 towards 45 Hz.
        v[i] = thump(t) * std::exp(-t / 0.09f) + 0.6f * noise[i] * std::exp(-t / 0.05f);
    }
    FadeOut(v, 0.01f);
    return Make("landing", std::move(v), 0.9f);
}

AudioClipRef AudioSynth::Click(float frequency, float seconds) {
    int n = std::max(1, static_cast<int>(seconds * kSr));
    Rng rng(7);
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i) {
        // At the default 30 ms the 6 ms decay has run five time constants, leaving under 1% for
        // the fade. The noise covers just the first millisecond, 45 samples, to sharpen the start.
        float t = i / kSr;
        v[i] = SinCycles(frequency * t) * std::exp(-t / 0.006f);
        if (t < 0.001f) v[i] += 0.3f * rng.Uniform();
    }
    FadeOut(v, 0.002f);
    return Make("click", std::move(v), 0.7f);
}

AudioClipRef AudioSynth::Notes(const std::vector<int>& midiNotes, float noteSeconds, const std::string& name) {
    // An empty list gives one silent sample; without this return, size() - 1 below would wrap
    // round to a huge unsigned number.
    if (midiNotes.empty()) return Make(name, std::vector<float>(1), 0.8f);
    // The last note rings for three note lengths but at least 0.4 s. Four notes of 0.12 s
    // therefore last 0.36 + 0.4 = 0.76 s.
    const float ring = std::fmax(noteSeconds * 3.0f, 0.4f);
    const float total = noteSeconds * static_cast<float>(midiNotes.size() - 1) + ring;
    std::vector<float> v(static_cast<size_t>(total * kSr) + 1);
    for (size_t i = 0; i < midiNotes.size(); ++i) {
        const bool last = i + 1 == midiNotes.size();
        // Earlier notes run 10% past their slot and overlap the next, which is why samples are
        // added and not assigned below.
        const float dur = last ? ring : noteSeconds * 1.1f;
        const float hz = MidiToHz(static_cast<float>(midiNotes[i]));
        const int start = static_cast<int>(i * noteSeconds * kSr);
        // Clamped to the buffer, so rounding of start and length can't write past its end.
        const int len = std::min<int>(static_cast<int>(dur * kSr), static_cast<int>(v.size()) - start);
        for (int j = 0; j < len; ++j) {
            float t = j / kSr;
            float env = std::fmin(1.0f, t / 0.005f) * std::exp(-t / (dur * 0.6f));
            // Brings the note's last 30 ms down in a straight line, so it doesn't stop on a step
            // under the following note.
            float release = std::fmin(1.0f, (dur - t) / 0.03f);
            float s = SinCycles(hz * t) + 0.35f * SinCycles(2 * hz * t) + 0.12f * SinCycles(3 * hz * t);
            v[start + j] += s * env * release;
        }
    }
    FadeOut(v, 0.005f);
    return Make(name, std::move(v), 0.8f);
}

// Single-note kinds consist only of the final ring, so their length is not noteSeconds: Countdown
// lasts 0.45 s and Go 0.9 s.
AudioClipRef AudioSynth::MakeJingle(Jingle kind) {
    switch (kind) {
        case Jingle::Win:
            return Notes({72, 76, 79, 84}, 0.12f, "jingle_win");
        case Jingle::Lose:
            return Notes({67, 66, 65, 64}, 0.28f, "jingle_lose");
        case Jingle::Collect:
            return Notes({88, 95}, 0.07f, "jingle_collect");
        case Jingle::Checkpoint:
            return Notes({72, 79}, 0.1f, "jingle_checkpoint");
        case Jingle::Countdown:
            return Notes({69}, 0.15f, "jingle_countdown");
        case Jingle::Go:
            return Notes({81}, 0.3f, "jingle_go");
        case Jingle::Unlock:
            return Notes({72, 76, 79, 83, 86}, 0.09f, "jingle_unlock");
    }
    return Notes({72}, 0.1f, "jingle");
}

AudioClipRef AudioSynth::Music(MusicStyle style, int bars, float bpm, uint32_t seed) {
    struct Chord {
        int root;  // semitones above the key's root
        bool minor;
    };
    struct Style {
        const char* name;
        int key;  // MIDI note of the key's root, bass octave
        float bpm;
        std::array<Chord, 4> chords;
        bool busyHats;
    };
    // Indexed by the MusicStyle value, so the rows must stay in the order of that enum.
    static const Style styles[] = {
        {"music_menu", 48, 100, {{{0, false}, {9, true}, {5, false}, {7, false}}}, false},
        {"music_career", 45, 120, {{{0, true}, {8, false}, {3, false}, {10, false}}}, false},
        {"music_highway", 40, 128, {{{0, true}, {10, false}, {8, false}, {10, false}}}, true},
        {"music_funmode", 43, 116, {{{0, false}, {7, false}, {9, true}, {5, false}}}, false},
        {"music_race", 38, 136, {{{0, true}, {5, true}, {8, false}, {7, false}}}, true},
    };
    const Style& st = styles[static_cast<int>(style)];
    if (bpm <= 0) bpm = st.bpm;
    bars = std::max(1, bars);
    // A beat is a whole number of samples, so all bars are equally long: 26460 samples at 100 bpm.
    // Eight such bars make 846720 samples, or 19.2 s.
    const int beat = static_cast<int>(std::lround(60.0 * kSampleRate / bpm));
    const int64_t n = static_cast<int64_t>(bars) * 4 * beat;
    std::vector<float> buf(static_cast<size_t>(n));
    Rng rng(seed);

    // Adds one burst of fresh noise to the mix. Each hit draws from the shared generator and so
    // also shifts the arpeggio notes picked later. The filters aren't cyclic because the burst
    // itself doesn't loop.
    auto noiseHit = [&](int64_t at, float seconds, float hp, float lp, float decay, float gain) {
        std::vector<float> w = WhiteNoise(static_cast<int>(seconds * kSr), rng);
        HighPass(w, hp, false);
        LowPass(w, lp, false);
        AddWrapped(buf, at, static_cast<int>(w.size()),
                   [&, i = 0](float t) mutable { return gain * w[i++] * std::exp(-t / decay); });
    };
    for (int bar = 0; bar < bars; ++bar) {
        // The four chords repeat every four bars; another bar count cuts the progression short
        // where the music loops. In the menu style, the second bar has root 48 + 9 = 57 and is
        // minor, giving 57, 60 and 64.
        const Chord c = st.chords[bar % 4];
        const int root = st.key + c.root;
        const int third = root + (c.minor ? 3 : 4);
        const int fifth = root + 7;
        const int64_t barStart = static_cast<int64_t>(bar) * 4 * beat;
        for (int b = 0; b < 4; ++b) {
            const int64_t at = barStart + static_cast<int64_t>(b) * beat;
            // Kick on the first and third beats, noise with a 190 Hz tone on the other two, and a
            // short high hit halfway through each beat.
            if (b % 2 == 0) {
                Sweep kick{45.0f, 150.0f, 0.03f};
                AddWrapped(buf, at, static_cast<int>(0.3f * kSr),
                           [kick](float t) mutable { return 0.9f * kick(t) * std::exp(-t / 0.12f); });
            } else {
                noiseHit(at, 0.2f, 1500.0f, 6000.0f, 0.08f, 0.35f);
                AddWrapped(buf, at, static_cast<int>(0.15f * kSr),
                           [](float t) { return 0.2f * SinCycles(190.0f * t) * std::exp(-t / 0.05f); });
            }
            noiseHit(at + beat / 2, 0.06f, 7000.0f, 0.0f, 0.02f, 0.15f);
            if (st.busyHats) noiseHit(at, 0.04f, 7000.0f, 0.0f, 0.012f, 0.08f);
            // Bass on eighths, the arpeggio on eighths an octave or two up.
            for (int e = 0; e < 2; ++e) {
                const int64_t t0 = at + static_cast<int64_t>(e) * beat / 2;
                const float bassHz = MidiToHz(static_cast<float>(root));
                // Slightly shorter than the half beat between notes, which leaves a small gap
                // before the next one.
                AddWrapped(buf, t0, static_cast<int>(0.45f * beat), [bassHz](float t) {
                    float s = SinCycles(bassHz * t) + 0.5f * SinCycles(2 * bassHz * t) +
                              0.33f * SinCycles(3 * bassHz * t) + 0.25f * SinCycles(4 * bassHz * t);
                    return 0.3f * s * std::fmin(1.0f, t / 0.004f) * std::exp(-t / 0.12f);
                });
                const int tones[] = {root + 24, third + 24, fifth + 24, root + 36};
                // Picks one of four chord tones at random; the seed makes the melody repeatable.
                const float arpHz = MidiToHz(static_cast<float>(tones[rng.Next() % 4]));
                AddWrapped(buf, t0, static_cast<int>(0.5f * beat), [arpHz](float t) {
                    float s = SinCycles(arpHz * t) + 0.3f * SinCycles(2 * arpHz * t);
                    return 0.12f * s * std::fmin(1.0f, t / 0.003f) * std::exp(-t / 0.15f);
                });
            }
        }
        // The pad holds the chord for the bar, its release ringing into the next.
        const int padLen = 4 * beat + static_cast<int>(0.3f * kSr);
        const float barSeconds = 4.0f * beat / kSr;
        for (int note : {root + 12, third + 12, fifth + 12}) {
            const float hz = MidiToHz(static_cast<float>(note));
            // The last bar's tail wraps into the first bar, so the loop's start already contains
            // it. The release has fallen to about 5% when the 0.3 s tail ends.
            AddWrapped(buf, barStart, padLen, [hz, barSeconds](float t) {
                float env = std::fmin(1.0f, t / 0.2f) * (t > barSeconds ? std::exp(-(t - barSeconds) / 0.1f) : 1.0f);
                return 0.12f * env * (SinCycles(hz * t) + 0.2f * SinCycles(2 * hz * t));
            });
        }
    }
    return Make(st.name, std::move(buf), 0.8f);
}

AudioClipRef AudioSynth::Tone(float frequency, float seconds, Wave wave, float decay) {
    int n = std::max(1, static_cast<int>(seconds * kSr));
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i) {
        double c = frequency * static_cast<double>(i) / kSampleRate;
        // Position within the cycle, 0 to 1. The triangle rises from -1 at 0 to 1 at 0.5 and falls
        // back; the square is high for the first half.
        double f = c - std::floor(c);
        float s = 0;
        switch (wave) {
            case Wave::Sine:
                s = SinCycles(c);
                break;
            case Wave::Square:
                s = f < 0.5 ? 1.0f : -1.0f;
                break;
            case Wave::Saw:
                s = static_cast<float>(2.0 * f - 1.0);
                break;
            case Wave::Triangle:
                s = static_cast<float>(f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f);
                break;
        }
        if (decay > 0) s *= std::exp(-static_cast<float>(i) / kSr / decay);
        v[i] = s;
    }
    FadeOut(v, 0.005f);
    return Make("tone", std::move(v), 0.8f);
}

}  // namespace nr
