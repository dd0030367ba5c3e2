#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui/GlyphAtlas.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace nr {

// One TrueType face read with FreeType. Layout uses its unhinted metrics in ems (so text
// measures the same at every size); glyph pictures are rasterised per pixel size on first use
// and kept in the shared glyph atlas.
class Font {
public:
    // A glyph picture in the atlas and where it sits relative to the pen (pixels, y up).
    struct Glyph {
        GlyphAtlas::Slot slot;
        int left = 0;  // from the pen to the picture's left edge
        int top = 0;   // from the baseline up to the picture's top edge
        bool empty = true;
    };

    // Opens a font file; null with the reason in `error`.
    static std::unique_ptr<Font> Open(FT_LibraryRec_* library, const std::string& path, bool synthesiseBold,
                                      std::string* error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    // Metrics in ems.
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }  // negative, below the baseline
    float lineHeight() const { return lineHeight_; }
    float Advance(uint32_t codepoint);
    float Kerning(uint32_t left, uint32_t right);

    // The glyph picture at a pixel size (pixels per em), placed in `atlas`.
    const Glyph& Raster(uint32_t codepoint, int pixelSize, GlyphAtlas& atlas);

private:
    Font() = default;
    unsigned GlyphIndex(uint32_t codepoint);

    FT_FaceRec_* face_ = nullptr;
    std::string path_;
    bool embolden_ = false;
    bool hasKerning_ = false;
    float unitsPerEm_ = 2048;
    float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.15f;
    int pixelSize_ = 0;
    uint64_t atlasGeneration_ = 0;
    std::unordered_map<uint32_t, unsigned> indices_;
    std::unordered_map<uint32_t, float> advances_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

}  // namespace nr
