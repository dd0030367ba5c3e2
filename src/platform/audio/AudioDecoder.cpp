/*
 * Converts between sound files in memory and mono float clips. DecodeFile picks a decoder by
 * extension, reads the whole file and puts the path in front of the decoder's reason for failing.
 * Both decoders check the signature first, then average the channels of each frame into one
 * sample. EncodeWav goes the other way through the clip's 16-bit form.
 */
#include "platform/audio/AudioDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

// Debian's libstb carries the implementation; only the declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace nr {

namespace {

// WAV numbers are little-endian. Building them byte by byte works at any alignment and on any
// host: 44 AC 00 00 (hex) gives 44100. The cast on the top byte keeps the shift out of an int's
// sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

AudioClipRef Fail(std::string* error, const std::string& msg) {
    if (error) *error = msg;
    return nullptr;
}

// Taking unsigned char matters, because tolower is undefined for negative values other than EOF.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

AudioClipRef AudioDecoder::DecodeWav(const std::vector<uint8_t>& b, const std::string& name, std::string* error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a WAV file (no RIFF/WAVE header)");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // Walks the chunks in whatever order they come and skips unknown ones. A chunk header needs 8
    // bytes, and this condition also keeps avail from wrapping below zero.
    while (pos + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + pos;
        size_t size = U32(chunk + 4);
        size_t avail = b.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > avail) return Fail(error, "WAV format chunk is truncated");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = static_cast<int>(U32(chunk + 12));
            bits = U16(chunk + 22);
            // The extensible form keeps the real encoding in the first two bytes of its subformat
            // field, 24 bytes into the chunk body, hence the larger minimum size.
            if (format == 0xFFFE && size >= 40) format = U16(chunk + 32);  // WAVE_FORMAT_EXTENSIBLE
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min(size, avail);  // writers that stream often leave the size unset
        }
        // A chunk that claims more than is left must be the last. The data branch has already kept
        // the part that is there.
        if (size > avail) break;
        // Chunks are padded to an even length: a size of 5 advances by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    if (!format) return Fail(error, "WAV file has no format chunk");
    if (!data) return Fail(error, "WAV file has no data chunk");
    if (channels < 1 || channels > 8) return Fail(error, fmt::format("WAV file has {} channels", channels));
    if (rate < 1000 || rate > 384000) return Fail(error, fmt::format("WAV sample rate {} Hz is unsupported", rate));
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && (bits == 32 || bits == 64);
    if (!pcm && !flt)
        return Fail(error, fmt::format("WAV encoding {} with {} bits is unsupported (integer PCM or float only)",
                                       format, bits));
    const size_t bytesPer = static_cast<size_t>(bits / 8);
    const size_t frameBytes = bytesPer * channels;
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame,
    // give 2 frames.
    const size_t frames = dataSize / frameBytes;
    std::vector<float> out(frames);
    for (size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) {
            const uint8_t* p = data + f * frameBytes + c * bytesPer;
            double s = 0;
            if (flt && bits == 32) {
                float v;
                std::memcpy(&v, p, 4);
                s = v;
            } else if (flt) {
                double v;
                std::memcpy(&v, p, 8);
                s = v;
            } else if (bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -1 and 255
                // about 0.992. The wider integer formats are signed.
                s = (p[0] - 128) / 128.0;
            } else if (bits == 16) {
                s = static_cast<int16_t>(U16(p)) / 32768.0;
            } else if (bits == 24) {
                // The three bytes go into the top of the int so that the sign lands in its highest
                // bit; shifting back by 8 then extends it. Bytes 00 00 80 (hex) give -8388608,
                // which is -1.0.
                int32_t v = (p[0] << 8) | (p[1] << 16) | (p[2] << 24);
                s = (v >> 8) / 8388608.0;
            } else {
                s = static_cast<int32_t>(U32(p)) / 2147483648.0;
            }
            // Float files can hold NaN or infinity, and one such value would spoil the whole
            // frame's sum.
            if (!std::isfinite(s)) s = 0;
            sum += s;
        }
        out[f] = static_cast<float>(sum / channels);
    }
    return std::make_shared<AudioClip>(name, rate, std::move(out));
}

AudioClipRef AudioDecoder::DecodeOgg(const std::vector<uint8_t>& b, const std::string& name, std::string* error) {
    if (b.size() < 4 || std::memcmp(b.data(), "OggS", 4) != 0) return Fail(error, "not an Ogg file (no OggS header)");
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    // stb_vorbis returns interleaved 16-bit samples in a buffer it allocates with malloc. This
    // function must free it on each way out, and freeing null is harmless.
    int frames = stb_vorbis_decode_memory(b.data(), static_cast<int>(b.size()), &channels, &rate, &pcm);
    if (frames < 0 || !pcm || channels < 1) {
        std::free(pcm);
        return Fail(error, "the Ogg Vorbis stream cannot be decoded");
    }
    std::vector<float> out(static_cast<size_t>(frames));
    for (int f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < channels; ++c) sum += pcm[static_cast<size_t>(f) * channels + c];
        // One division both scales and averages: stereo samples 16384 and 0 give 16384 / 65536 =
        // 0.25.
        out[f] = static_cast<float>(sum) / (32768.0f * channels);
    }
    std::free(pcm);
    return std::make_shared<AudioClip>(name, rate, std::move(out));
}

AudioClipRef AudioDecoder::DecodeFile(const std::string& path, const std::string& name, std::string* error) {
    // Only the last four characters count, in either case, so "HORN.WAV" is accepted.
    std::string ext = Lower(path.size() >= 4 ? path.substr(path.size() - 4) : path);
    if (ext != ".wav" && ext != ".ogg")
        return Fail(error, fmt::format("{}: unsupported sound file (expected .wav or .ogg)", path));
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, fmt::format("{}: cannot open the file", path));
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    AudioClipRef clip = ext == ".wav" ? DecodeWav(bytes, name, &why) : DecodeOgg(bytes, name, &why);
    if (!clip) return Fail(error, fmt::format("{}: {}", path, why));
    return clip;
}

std::vector<uint8_t> AudioDecoder::EncodeWav(const AudioClip& clip) {
    std::vector<int16_t> pcm = clip.ToPcm16();
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto put = [&](const void* p, size_t n) {
        const uint8_t* c = static_cast<const uint8_t*>(p);
        out.insert(out.end(), c, c + n);
    };
    auto u32 = [&](uint32_t v) {
        uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                        static_cast<uint8_t>(v >> 24)};
        put(b, 4);
    };
    auto u16 = [&](uint16_t v) {
        uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
        put(b, 2);
    };
    put("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header, so it is the 44 header bytes less 8, plus
    // the data.
    u32(36 + dataBytes);
    put("WAVE", 4);
    put("fmt ", 4);
    // The format chunk has 16 bytes: integer PCM, one channel, the rate, bytes per second, bytes
    // per frame and bits per sample. At 44100 Hz the byte rate is 88200. These must change
    // together if the sample format does.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(clip.frequency()));
    u32(static_cast<uint32_t>(clip.frequency()) * 2);
    u16(2);
    u16(16);
    put("data", 4);
    u32(dataBytes);
    for (int16_t s : pcm) u16(static_cast<uint16_t>(s));
    return out;
}

}  // namespace nr
