#pragma once
#include <memory>
#include <string>

#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"

namespace nr::test {

// An offscreen GL (or GLES) device, or null with the reason in *why (no EGL, no driver).
std::unique_ptr<RenderDevice> OffscreenDevice(bool gles, int width, int height, std::string* why);

// The device's last frame as pixels (through a screenshot file, as players get it).
TexturePtr ReadFrame(RenderDevice& device, const std::string& name);

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};
Rgb PixelAt(const Texture& t, int x, int y);  // x, y from the top left

}  // namespace nr::test
