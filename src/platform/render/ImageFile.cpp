/*
 * Writes RGBA pixels to PNG files and decodes picture files into textures through the stb
 * libraries, reporting failure by return value and an optional message.
 */
#include "platform/render/ImageFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <stb_image.h>
#include <stb_image_write.h>

namespace nr {

bool ImageFile::WritePng(const std::string& path, int width, int height, const uint8_t* rgba, int stride,
                         std::string* error) {
    if (width <= 0 || height <= 0 || !rgba) {
        if (error) *error = "no pixels to write to " + path;
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent to create. A failure here is not reported itself but shows up
    // when the write below fails.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba, stride)) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

TexturePtr ImageFile::Load(const std::string& path, std::string* error) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb return RGBA whatever the file holds; n only receives the file's own
    // channel count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        if (error)
            *error = "cannot read picture " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    // Widening before multiplying matters: 30000 x 30000 x 4 is 3.6 billion, too large for an int.
    t->pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    t->name = std::filesystem::path(path).stem().string();
    stbi_image_free(data);
    return t;
}

}  // namespace nr
