/*
 * Covers sound clips from generation to loading. The synth tests measure the samples themselves:
 * length, peak, loop seam, spectrum and repeatability. The ClipLibrary tests go through JSON
 * descriptions and files, checking that clips are shared, named, written back and refused with a
 * reason. The decoder tests feed hand-built WAV and Ogg bytes straight to the decoder. Power,
 * Steps and Wav are the helpers that turn clips into numbers, or numbers into file bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioSynth.h"
#include "platform/object/LoadError.h"
#include "platform/object/StaticReset.h"
#include "testkit/TempDir.h"

namespace nr {
namespace {

using S = AudioSynth;

// Energy of one frequency in a clip (Goertzel), normalised by length.
double Power(const AudioClip& c, double hz) {
    // The phase the probed frequency advances per sample, in radians. The recurrence below then
    // acts as a resonator tuned to it, and needs only the last two states.
    const double w = 2.0 * M_PI * hz / c.frequency();
    const double k = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (float x : c.data()) {
        double s0 = x + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // The squared magnitude at that frequency, taken from the two final states without computing a
    // phase.
    double p = s1 * s1 + s2 * s2 - k * s1 * s2;
    // Dividing by the squared length makes clips of different lengths comparable: a steady sine of
    // amplitude A gives about A * A / 4, so 0.5 gives about 0.0625. The cast makes the product a
    // double, as 48000 * 48000 would already overflow a 32-bit int.
    return p / (static_cast<double>(c.samples()) * c.samples());
}

// Largest step between neighbouring samples, and the step across the loop's seam.
std::pair<float, float> Steps(const AudioClip& c) {
    const auto& d = c.data();
    float maxStep = 0;
    for (size_t i = 1; i < d.size(); ++i) maxStep = std::fmax(maxStep, std::fabs(d[i] - d[i - 1]));
    // The seam is the jump from the last sample back to the first when the clip repeats. The clip
    // must not be empty, since front and back need a sample.
    return {maxStep, std::fabs(d.front() - d.back())};
}

// A clip to be made, with inclusive limits for its length. Holding a function instead of a clip
// delays the synthesis until the loop, where a failure is reported under its name.
struct Named {
    const char* what;
    std::function<AudioClipRef()> make;
    float minSeconds, maxSeconds;
    bool loop;
};

TEST(AudioSynth, EveryClipHasItsLengthAndNeverClips) {
    // Loops and one-shots share the table, and the last field picks which ending rule applies. The
    // music row expects 4 seconds, which is eight beats at 120 beats a minute.
    const Named clips[] = {
        {"engine idle", [] { return S::Engine(S::EngineNote::Idle); }, 0.9f, 1.1f, true},
        {"engine low", [] { return S::Engine(S::EngineNote::Low); }, 0.9f, 1.1f, true},
        {"engine high", [] { return S::Engine(S::EngineNote::High, 0, 2.0f); }, 1.9f, 2.1f, true},
        {"crash", [] { return S::Crash(); }, 1.19f, 1.21f, false},
        {"skid", [] { return S::Skid(0.5f); }, 0.49f, 0.51f, true},
        {"landing", [] { return S::Landing(); }, 0.34f, 0.36f, false},
        {"click", [] { return S::Click(); }, 0.029f, 0.031f, false},
        {"win", [] { return S::MakeJingle(S::Jingle::Win); }, 0.5f, 2.0f, false},
        {"lose", [] { return S::MakeJingle(S::Jingle::Lose); }, 0.8f, 3.0f, false},
        {"collect", [] { return S::MakeJingle(S::Jingle::Collect); }, 0.2f, 1.0f, false},
        {"music", [] { return S::Music(S::MusicStyle::Career, 2, 120.0f); }, 3.99f, 4.01f, true},
        {"noise loop",
         [] {
             return S::Noise({0.4f, 0, 0, 2000, 200, true, 3});
         },
         0.39f, 0.41f, true},
        {"tone", [] { return S::Tone(440, 0.2f, S::Wave::Square); }, 0.19f, 0.21f, false},
    };
    for (const Named& n : clips) {
        AudioClipRef c = n.make();
        ASSERT_TRUE(c) << n.what;
        EXPECT_EQ(c->frequency(), S::kSampleRate) << n.what;
        EXPECT_GE(c->length(), n.minSeconds) << n.what;
        EXPECT_LE(c->length(), n.maxSeconds) << n.what;
        EXPECT_LE(c->Peak(), 0.9f + 1e-5f) << n.what;
        EXPECT_GE(c->Peak(), 0.5f) << n.what << " is nearly silent";
        // Must come before Steps, whose fmax ignores a NaN and so could hide a broken sample.
        for (float s : c->data()) ASSERT_TRUE(std::isfinite(s)) << n.what;
        auto [maxStep, seam] = Steps(*c);
        // A loop may jump at its seam about as far as it does between neighbours inside: with a
        // largest step of 0.2 the limit is 0.2021. The small constant leaves room for rounding in
        // very smooth clips. A one-shot must instead end within 0.01 of silence, because playback
        // stops there.
        if (n.loop) EXPECT_LE(seam, maxStep * 1.01f + 1e-4f) << n.what << " clicks at its loop point";
        else EXPECT_LE(std::fabs(c->data().back()), 0.01f) << n.what << " ends on a step";
    }
}

TEST(AudioSynth, EngineNotesAreHarmonicsOfTheirFiringFrequency) {
    for (S::EngineNote note : {S::EngineNote::Idle, S::EngineNote::Low, S::EngineNote::High}) {
        AudioClipRef c = S::Engine(note);
        // Engine and FundamentalOf are both called with their defaults, so they must agree on the
        // default frequency of a note.
        const double f0 = S::FundamentalOf(note);
        for (int k = 1; k <= 4; ++k) {
            double on = Power(*c, k * f0);
            // Probes a point between two harmonics, off the halfway mark too. For a fundamental of
            // 61 Hz, the second harmonic at 122 Hz is compared with 144.57 Hz.
            double off = Power(*c, (k + 0.37) * f0);
            // Compares power, not amplitude, so a factor of 20 is about 13 dB.
            EXPECT_GT(on, 20.0 * off) << "note " << static_cast<int>(note) << " harmonic " << k;
        }
    }
    EXPECT_LT(S::FundamentalOf(S::EngineNote::Idle), S::FundamentalOf(S::EngineNote::Low));
    EXPECT_LT(S::FundamentalOf(S::EngineNote::Low), S::FundamentalOf(S::EngineNote::High));
    // A requested firing frequency is kept to within the rounding to whole samples.
    EXPECT_NEAR(S::FundamentalOf(S::EngineNote::Low, 61.0f), 61.0f, 0.1f);
}

// Compares whole sample vectors exactly, with no tolerance. Changing just the second argument must
// change the samples, which shows that it reaches the noise.
TEST(AudioSynth, SameArgumentsSameSamples) {
    EXPECT_EQ(S::Crash(0.3f, 5)->data(), S::Crash(0.3f, 5)->data());
    EXPECT_NE(S::Crash(0.3f, 5)->data(), S::Crash(0.3f, 6)->data());
}

class ClipLibrary : public ::testing::Test {
protected:
    // Runs before each test, so that none depends on clips an earlier test requested.
    void SetUp() override { StaticReset::ResetAll(); }
    test::TempDir temp{"nr-audio"};
    // Initialised from temp, so it must stay declared after it: members are built in the order of
    // declaration.
    std::filesystem::path dir = temp.path();
    // Returns the full path for handing to the library. The stream closes within the statement, so
    // the file can be read back at once.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
};

// Asking twice with an equal description must give an equal reference, not a second clip. Without
// a "name" the clip is called after its synth and note, and a given "name" replaces that. The
// source keeps the description as JSON text.
TEST_F(ClipLibrary, SynthSpecsAreMadeOnceAndNamed) {
    std::string error;
    auto a = AudioClipLibrary::Get(nlohmann::json{{"synth", "engine"}, {"note", "idle"}}, &error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a->name(), "engine_idle");
    EXPECT_EQ(a, AudioClipLibrary::Get(nlohmann::json{{"synth", "engine"}, {"note", "idle"}}, &error));
    auto b = AudioClipLibrary::Get(nlohmann::json{{"synth", "jingle"}, {"kind", "win"}, {"name", "LevelWin"}}, &error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->name(), "LevelWin");
    EXPECT_EQ(nlohmann::json::parse(b->source)["kind"], "win");
}

TEST_F(ClipLibrary, BadSpecsAreRefusedWithTheReason) {
    // Objects are synth descriptions and bare strings are file paths. In the notes row 60 is valid
    // and 300 is past the MIDI limit of 127, so the message has to name the offending entry and
    // not just the list.
    const std::pair<nlohmann::json, const char*> cases[] = {
        {{{"synth", "enigne"}}, "unknown synth \"enigne\""},
        {{{"synth", "engine"}, {"pitch", 2}}, "unknown parameter \"pitch\" for synth \"engine\""},
        {{{"synth", "engine"}, {"note", "mid"}}, "\"note\" must be one of \"idle\", \"low\", \"high\""},
        {{{"synth", "click"}, {"seconds", -1}}, "\"seconds\" = -1 is outside"},
        {{{"synth", "jingle"}}, "needs a \"kind\""},
        {{{"synth", "notes"}, {"notes", {60, 300}}}, "300 is not a MIDI note"},
        {{{"sound", "x"}}, "expected a sound file path or {\"synth\""},
        {"audio/missing.ogg", "missing.ogg: cannot open the file"},
        {"audio/theme.mp3", "unsupported sound file"},
    };
    for (auto& [desc, want] : cases) {
        std::string error;
        EXPECT_FALSE(AudioClipLibrary::Get(desc, &error)) << desc.dump();
        EXPECT_NE(error.find(want), std::string::npos) << "message: " << error << "\nwanted: " << want;
    }
}

// The context stands for a field in a scene file. A bad clip must throw with both the place and
// the library's reason, and the same field must still load a good clip afterwards.
TEST_F(ClipLibrary, FieldCodecReportsWhereTheClipIsBroken) {
    AudioClipRef f;
    LoadContext ctx;
    ctx.file = "scene.json";
    ctx.objectPath = "Bike";
    ctx.component = "AudioSource";
    ctx.field = "clip";
    try {
        FieldCodec<AudioClipRef>::Read(f, nlohmann::json{{"synth", "bell"}}, ctx);
        FAIL() << "a broken clip was accepted";
    } catch (const LoadError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("scene.json"), std::string::npos) << m;
        EXPECT_NE(m.find("clip"), std::string::npos) << m;
        EXPECT_NE(m.find("unknown synth \"bell\""), std::string::npos) << m;
    }
    FieldCodec<AudioClipRef>::Read(f, nlohmann::json{{"synth", "click"}}, ctx);
    ASSERT_TRUE(f);
    // Writing gives back just the description that was read, with no defaults added, so saving
    // does not make the data grow.
    EXPECT_EQ(FieldCodec<AudioClipRef>::Write(f), (nlohmann::json{{"synth", "click"}}));
    // Null is a valid value and empties a field that held a clip.
    FieldCodec<AudioClipRef>::Read(f, nullptr, ctx);
    EXPECT_FALSE(f);
}

TEST_F(ClipLibrary, WavRoundTripThroughAFile) {
    AudioClipRef tone = S::Tone(440, 0.1f);
    std::string path = Write("tone.wav", AudioDecoder::EncodeWav(*tone));
    std::string error;
    AudioClipRef back = AudioClipLibrary::GetFile(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->name(), "tone");
    EXPECT_EQ(back->frequency(), tone->frequency());
    ASSERT_EQ(back->samples(), tone->samples());
    // The tolerance is just over two steps of 16-bit audio, each 1/32768, which leaves room for
    // rounding on the way out and back.
    for (int i = 0; i < tone->samples(); ++i) ASSERT_NEAR(back->data()[i], tone->data()[i], 1.0f / 16000) << i;
    // A clip loaded from a file is written as its path, where a synthesised one is written as its
    // description.
    EXPECT_EQ(FieldCodec<AudioClipRef>::Write(back), path);
}

// Builds a WAV file in memory from whatever header values it is given, without checking them, so
// the tests can also make files that must be refused. Format 1 is integer PCM and 3 is floating
// point.
std::vector<uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> b;
    // WAV numbers are little-endian, so the lowest byte goes first: 0x01020304 becomes 04 03 02
    // 01.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    u32(36 + static_cast<uint32_t>(data.size()));
    tag("WAVE");
    tag("LIST");  // a chunk the reader must skip
    // The size counts three bytes, but RIFF chunks are padded to an even length. A reader that
    // moved on by only three would land on the padding byte and miss the "fmt " tag.
    u32(3);
    b.insert(b.end(), {1, 2, 3, 0});  // odd size, padded
    tag("fmt ");
    u32(16);
    u16(static_cast<uint16_t>(format));
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame across the channels: 24-bit mono at 48000 Hz gives
    // 144000 and 3.
    u32(static_cast<uint32_t>(rate * channels * bits / 8));
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(static_cast<uint16_t>(bits));
    tag("data");
    u32(static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(AudioDecoder, WavEncodingsAndChannelsMixDown) {
    std::string error;
    // 8-bit stereo: left full up, right silent -> half up.
    auto c8 = AudioDecoder::DecodeWav(Wav(1, 2, 8000, 8, {255, 128, 0, 128}), "a", &error);
    ASSERT_TRUE(c8) << error;
    ASSERT_EQ(c8->samples(), 2);
    // 8-bit WAV samples are unsigned with silence at 128, so 255 is 127/128 and 0 is -1. Averaging
    // each with the silent right channel gives about 0.496 and -0.5.
    EXPECT_NEAR(c8->data()[0], 0.5f * 127 / 128, 1e-4f);
    EXPECT_NEAR(c8->data()[1], -0.5f, 1e-4f);
    // 24-bit mono: -0.5 and +0.25.
    auto c24 = AudioDecoder::DecodeWav(Wav(1, 1, 48000, 24, {0x00, 0x00, 0xC0, 0x00, 0x00, 0x20}), "b", &error);
    ASSERT_TRUE(c24) << error;
    // The bytes 00 00 C0 read low byte first are 0xC00000, which is -4194304 once the sign is
    // extended, and dividing by 8388608 gives -0.5. Without sign extension it would come out as
    // 1.5. The second sample, 0x200000, gives 0.25.
    EXPECT_NEAR(c24->data()[0], -0.5f, 1e-6f);
    EXPECT_NEAR(c24->data()[1], 0.25f, 1e-6f);
    EXPECT_EQ(c24->frequency(), 48000);
    // 32-bit float.
    float f = 0.75f;
    // Copies the float's own bytes, which match the file's order on a little-endian machine.
    std::vector<uint8_t> fb(4);
    std::memcpy(fb.data(), &f, 4);
    auto cf = AudioDecoder::DecodeWav(Wav(3, 1, 22050, 32, fb), "c", &error);
    ASSERT_TRUE(cf) << error;
    EXPECT_FLOAT_EQ(cf->data()[0], 0.75f);
}

TEST(AudioDecoder, BrokenFilesAreRefused) {
    // The first row stops at the missing header. The others have their chunks in place, so the
    // reader gets as far as the format values and must name the one it refuses.
    const std::pair<std::vector<uint8_t>, const char*> cases[] = {
        {{'R', 'I', 'F', 'F'}, "no RIFF/WAVE header"},
        {Wav(2, 1, 8000, 4, {0, 0}), "WAV encoding 2 with 4 bits is unsupported"},
        {Wav(1, 0, 8000, 16, {0, 0}), "0 channels"},
        {Wav(1, 1, 10, 16, {0, 0}), "sample rate 10 Hz"},
    };
    for (auto& [bytes, want] : cases) {
        std::string error;
        EXPECT_FALSE(AudioDecoder::DecodeWav(bytes, "x", &error));
        EXPECT_NE(error.find(want), std::string::npos) << error;
    }
    std::string error;
    // Starts with the Ogg signature, so it passes that check and fails in decoding. The RIFF bytes
    // below fail at the signature and need a different message.
    EXPECT_FALSE(AudioDecoder::DecodeOgg({'O', 'g', 'g', 'S', 0, 1, 2, 3}, "x", &error));
    EXPECT_NE(error.find("cannot be decoded"), std::string::npos) << error;
    EXPECT_FALSE(AudioDecoder::DecodeOgg({'R', 'I', 'F', 'F'}, "x", &error));
    EXPECT_NE(error.find("not an Ogg file"), std::string::npos) << error;
}

}  // namespace
}  // namespace nr
