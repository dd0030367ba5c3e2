#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace nr {

// Reads the sound files we ship into clips (several channels are mixed down to one) and writes
// clips out as WAV (for listening to the synthesized sounds).
struct AudioDecoder {
    // RIFF WAVE: integer PCM of 8, 16, 24 or 32 bits, or 32/64-bit float; null with *error on a
    // broken or unsupported file.
    static AudioClipRef DecodeWav(const std::vector<uint8_t>& bytes, const std::string& name, std::string* error);
    // Ogg Vorbis (stb_vorbis).
    static AudioClipRef DecodeOgg(const std::vector<uint8_t>& bytes, const std::string& name, std::string* error);
    // Picks the decoder by the file's extension (.wav or .ogg).
    static AudioClipRef DecodeFile(const std::string& path, const std::string& name, std::string* error);
    // 16-bit mono WAV.
    static std::vector<uint8_t> EncodeWav(const AudioClip& clip);
};

}  // namespace nr
