#pragma once
#include <string>

#include "platform/backend/gl/GlRenderTarget.h"

namespace nr {

// Screenshots: the window's pixels cannot be read back everywhere, so the device puts the last
// frame together again in this target and it is read from here.
class GlReadBack {
public:
    GlReadBack() = default;
    ~GlReadBack() { target_.Free(); }
    GlReadBack(const GlReadBack&) = delete;
    GlReadBack& operator=(const GlReadBack&) = delete;

    void Resize(int w, int h) { target_.Make(w, h, 0); }
    // The framebuffer to compose the frame into; 0 when it could not be made.
    GLuint fbo() const { return target_.fbo; }
    // Reads the target and writes it as an opaque PNG, top row first.
    bool SavePng(const std::string& path, std::string* error) const;

private:
    GlRenderTarget target_;
};

}  // namespace nr
