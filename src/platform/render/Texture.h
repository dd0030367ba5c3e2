#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nr {

// An RGBA8 picture in memory; the render device uploads it on first use and again whenever
// `revision` changes (text atlases grow, generated sprites are redrawn).
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, rows top to bottom
    uint64_t revision = 1;
    bool linearFilter = true;
    bool repeat = false;
    std::string name;

    // Device-side handle, owned by the render device.
    mutable uint32_t deviceHandle = 0;
    mutable uint64_t deviceRevision = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace nr
