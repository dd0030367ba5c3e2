#pragma once
#include <cstdint>

#include "platform/render/Texture.h"

namespace nr {

// One texture holding every rasterised glyph, packed in shelves. It starts small and doubles
// when full (up to kMaxSize); when even that is full it starts over empty. `version()` changes
// with either (texture coordinates move), `generation()` only when it starts over (glyph places
// are lost).
class GlyphAtlas {
public:
    static constexpr int kStartSize = 512;
    static constexpr int kMaxSize = 4096;

    struct Slot {
        int x = 0, y = 0, w = 0, h = 0;
    };

    GlyphAtlas();
    // Finds room for a w x h picture; false only if it cannot fit at all.
    bool Allocate(int w, int h, Slot& out);
    // Writes 8-bit coverage into a slot as white with that alpha.
    void Write(const Slot& slot, const uint8_t* coverage, int pitch);
    void Clear();

    const TexturePtr& texture() const { return texture_; }
    int size() const { return size_; }
    uint64_t version() const { return version_; }
    uint64_t generation() const { return generation_; }

private:
    void Grow();
    TexturePtr texture_;
    int size_ = kStartSize;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    uint64_t version_ = 1;
    uint64_t generation_ = 1;
};

}  // namespace nr
