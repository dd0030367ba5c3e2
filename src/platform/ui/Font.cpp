/*
 * Reads one scalable font face through FreeType, for layout and for drawing. Layout calls get
 * advances and kerning in ems from unscaled metrics, so they don't depend on the pixel size last
 * set on the face. Drawing goes through Raster, which renders coverage, copies it into the shared
 * atlas and remembers the place. The caches fill on first use, and the glyph cache holds for one
 * atlas generation only.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <vector>

namespace nr {

std::unique_ptr<Font> Font::Open(FT_LibraryRec_* library, const std::string& path, bool synthesiseBold,
                                 std::string* error) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        if (error) *error = "cannot open font " + path;
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face)) {
        // No Font owns the face yet, so it is closed by hand; once face_ is set the destructor
        // does it.
        FT_Done_Face(face);
        if (error) *error = "font " + path + " has no outlines";
        return nullptr;
    }
    std::unique_ptr<Font> f(new Font());
    f->face_ = face;
    f->path_ = path;
    f->embolden_ = synthesiseBold;
    f->hasKerning_ = FT_HAS_KERNING(face);
    f->unitsPerEm_ = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 2048.0f;
    f->ascender_ = face->ascender / f->unitsPerEm_;
    f->descender_ = face->descender / f->unitsPerEm_;
    f->lineHeight_ = face->height > 0 ? face->height / f->unitsPerEm_ : f->ascender_ - f->descender_;
    return f;
}

Font::~Font() {
    if (face_) FT_Done_Face(face_);
}

unsigned Font::GlyphIndex(uint32_t codepoint) {
    auto it = indices_.find(codepoint);
    if (it != indices_.end()) return it->second;
    unsigned idx = FT_Get_Char_Index(face_, codepoint);
    indices_[codepoint] = idx;
    return idx;
}

float Font::Advance(uint32_t codepoint) {
    auto it = advances_.find(codepoint);
    if (it != advances_.end()) return it->second;
    float adv = 0;
    // Without scaling, advance.x is in font units: 1024 of 2048 gives 0.5 em. A glyph that fails
    // to load is cached with advance 0.
    if (FT_Load_Glyph(face_, GlyphIndex(codepoint), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
        adv = face_->glyph->advance.x / unitsPerEm_;
        // Synthesised bold widens every stroke by 1/24 em.
        if (embolden_) adv += 1.0f / 24.0f;
    }
    advances_[codepoint] = adv;
    return adv;
}

float Font::Kerning(uint32_t left, uint32_t right) {
    if (!hasKerning_) return 0;
    FT_Vector k{};
    if (FT_Get_Kerning(face_, GlyphIndex(left), GlyphIndex(right), FT_KERNING_UNSCALED, &k) != 0) return 0;
    return k.x / unitsPerEm_;
}

const Font::Glyph& Font::Raster(uint32_t codepoint, int pixelSize, GlyphAtlas& atlas) {
    // Another font may have made the atlas start over since the last call, which leaves the
    // remembered slots pointing at lost pictures.
    if (atlasGeneration_ != atlas.generation()) {
        glyphs_.clear();
        atlasGeneration_ = atlas.generation();
    }
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    if (pixelSize_ != pixelSize) {
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
        pixelSize_ = pixelSize;
    }
    // Unhinted outlines keep the picture where the unhinted layout expects it.
    if (FT_Load_Glyph(face_, GlyphIndex(codepoint), FT_LOAD_NO_HINTING) == 0) {
        FT_GlyphSlot slot = face_->glyph;
        // FreeType measures scaled outlines in 1/64 pixel: size 48 gives 48 * 64 / 24 = 128, which
        // is two pixels or 1/24 em, matching Advance.
        if (embolden_ && slot->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(pixelSize * 64 / 24));
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = slot->bitmap;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            if (bm.width > 0 && bm.rows > 0) {
                GlyphAtlas::Slot s;
                // Allocate itself can make the atlas start over, so the generation is compared
                // across the call.
                uint64_t before = atlas.generation();
                if (atlas.Allocate(static_cast<int>(bm.width), static_cast<int>(bm.rows), s)) {
                    if (atlas.generation() != before) {
                        // The atlas started over: every earlier place is gone.
                        glyphs_.clear();
                        atlasGeneration_ = atlas.generation();
                    }
                    std::vector<uint8_t> cov(static_cast<size_t>(bm.width) * bm.rows);
                    // Bitmap rows are pitch bytes apart, which can differ from the width, so they
                    // are copied into a tightly packed buffer.
                    for (unsigned y = 0; y < bm.rows; ++y)
                        for (unsigned x = 0; x < bm.width; ++x)
                            cov[y * bm.width + x] = bm.buffer[static_cast<int>(y) * bm.pitch + static_cast<int>(x)];
                    atlas.Write(s, cov.data(), static_cast<int>(bm.width));
                    g.slot = s;
                    g.empty = false;
                }
            }
        }
    }
    // Blank and failed glyphs are stored too, so they are not rendered again. The reference lasts
    // until a later call clears glyphs_.
    return glyphs_[key] = g;
}

}  // namespace nr
