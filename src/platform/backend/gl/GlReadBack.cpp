/*
 * Copies the target's pixels from GL into memory, turns them the right way up, makes them opaque
 * and hands them to the PNG writer.
 */
#include "platform/backend/gl/GlReadBack.h"

#include <cstring>
#include <vector>

#include "platform/render/ImageFile.h"

namespace nr {

bool GlReadBack::SavePng(const std::string& path, std::string* error) const {
    int w = target_.w, h = target_.h;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom to top; pictures run top to bottom.
    std::vector<uint8_t> flipped(pixels.size());
    size_t row = static_cast<size_t>(w) * 4;
    // With h = 3, picture row 0 is copied from GL row 2.
    for (int yy = 0; yy < h; ++yy)
        std::memcpy(&flipped[static_cast<size_t>(yy) * row], &pixels[static_cast<size_t>(h - 1 - yy) * row], row);
    // Alpha is every fourth byte, starting at 3; what drawing left there would otherwise show as
    // transparency.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return ImageFile::WritePng(path, w, h, flipped.data(), static_cast<int>(row), error);
}

}  // namespace nr
