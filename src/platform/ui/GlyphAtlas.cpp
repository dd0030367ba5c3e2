/*
 * Packs glyph pictures into one RGBA texture, row by row, on shelves as tall as their tallest
 * picture. Allocate hands out a place and Write then fills its alpha. Running out of height first
 * doubles the texture and, at the largest size, empties it, so users of slots must watch
 * generation().
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace nr {

namespace {
// Empty pixels kept on each side of a picture, so that filtering doesn't pick up its neighbours.
constexpr int kPad = 1;
}

GlyphAtlas::GlyphAtlas() {
    texture_ = std::make_shared<Texture>();
    texture_->name = "ui-glyphs";
    Clear();
}

void GlyphAtlas::Clear() {
    size_ = kStartSize;
    texture_->width = texture_->height = size_;
    texture_->pixels.assign(static_cast<size_t>(size_) * size_ * 4, 0);
    // Coverage is white with alpha; the colour channels stay white so filtering at glyph edges
    // never darkens the text.
    for (size_t i = 0; i < texture_->pixels.size(); i += 4)
        texture_->pixels[i] = texture_->pixels[i + 1] = texture_->pixels[i + 2] = 255;
    texture_->revision++;
    shelfX_ = shelfY_ = shelfH_ = 0;
    version_++;
    generation_++;
}

// Old pictures keep their pixel positions, so slots stay valid and generation_ is left alone; only
// coordinates divided by the texture size change.
void GlyphAtlas::Grow() {
    int old = size_;
    int n = size_ * 2;
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4, 0);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
    for (int y = 0; y < old; ++y)
        std::memcpy(&px[static_cast<size_t>(y) * n * 4], &texture_->pixels[static_cast<size_t>(y) * old * 4],
                    static_cast<size_t>(old) * 4);
    texture_->pixels.swap(px);
    texture_->width = texture_->height = size_ = n;
    texture_->revision++;
    // Shelves continue below the old content, full width.
    shelfY_ += shelfH_;
    shelfX_ = 0;
    shelfH_ = 0;
    version_++;
}

bool GlyphAtlas::Allocate(int w, int h, Slot& out) {
    if (w + 2 * kPad > kMaxSize || h + 2 * kPad > kMaxSize) return false;
    for (;;) {
        if (shelfX_ + w + 2 * kPad > size_) {
            shelfY_ += shelfH_;
            shelfX_ = 0;
            shelfH_ = 0;
        }
        if (shelfY_ + h + 2 * kPad <= size_) break;
        // Clear goes back to the start size with empty shelves, and the loop then tries again,
        // growing if the picture needs it.
        if (size_ >= kMaxSize) {
            Clear();
            continue;
        }
        Grow();
    }
    // The slot leaves out the padding: the first 20 x 10 picture is placed at (1, 1) and takes up
    // 22 x 12.
    out = {shelfX_ + kPad, shelfY_ + kPad, w, h};
    shelfX_ += w + 2 * kPad;
    shelfH_ = std::max(shelfH_, h + 2 * kPad);
    return true;
}

void GlyphAtlas::Write(const Slot& slot, const uint8_t* coverage, int pitch) {
    // Only the alpha byte is written; Clear and Grow have already made the colours white.
    for (int y = 0; y < slot.h; ++y)
        for (int x = 0; x < slot.w; ++x)
            texture_->pixels[(static_cast<size_t>(slot.y + y) * size_ + slot.x + x) * 4 + 3] = coverage[y * pitch + x];
    texture_->revision++;
}

}  // namespace nr
