#pragma once
#include <cstdint>
#include <string>

#include "platform/render/Texture.h"

namespace nr {

// Reads and writes picture files (PNG, and whatever stb_image decodes).
class ImageFile {
public:
    // Writes width x height RGBA8 pixels, rows top to bottom, `stride` bytes apart.
    static bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, int stride,
                         std::string* error = nullptr);
    // Decodes a file into an RGBA8 texture; null (and *error set) when it cannot.
    static TexturePtr Load(const std::string& path, std::string* error = nullptr);
};

}  // namespace nr
