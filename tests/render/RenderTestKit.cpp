/*
 * Makes offscreen devices for render tests and reads their frames back: a frame is saved as a PNG
 * in a temporary directory and loaded again as a texture, from which single pixels are picked.
 */
#include "render/RenderTestKit.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/backend/gl/CreateGlRenderDevice.h"
#include "platform/render/ImageFile.h"
#include "testkit/TempDir.h"

namespace nr::test {

std::unique_ptr<RenderDevice> OffscreenDevice(bool gles, int width, int height, std::string* why) {
    RenderOptions o;
    o.width = width;
    o.height = height;
    o.gles = gles;
    o.headless = true;
    o.vsync = false;
    o.shadowMapSize = 1024;
    return CreateGlRenderDevice(o, why);
}

TexturePtr ReadFrame(RenderDevice& device, const std::string& name) {
    test::TempDir dir("nr-render");
    std::string path = (dir / (name + ".png")).string();
    std::string error;
    if (!device.SaveScreenshot(path, &error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    TexturePtr t = ImageFile::Load(path, &error);
    if (!t) ADD_FAILURE() << error;
    return t;
}

Rgb PixelAt(const Texture& t, int x, int y) {
    // Four bytes a pixel, row after row: at width 100, x 3 and y 2 start at byte (2 * 100 + 3) * 4
    // = 812. The point must lie inside the texture.
    const uint8_t* p = &t.pixels[(static_cast<size_t>(y) * t.width + x) * 4];
    return {p[0], p[1], p[2]};
}

}  // namespace nr::test
