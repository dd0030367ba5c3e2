#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"

namespace nr {

// The fonts of the UI and their shared glyph atlas. A family is looked up in the asset folder
// first (fonts/<Family>.ttf, fonts/<Family>-Bold.ttf, so a packaged build carries its own), then
// through fontconfig, then DejaVu Sans at its Debian path. A bold request without a bold face
// gets strokes thickened by FreeType.
class FontLibrary {
public:
    static constexpr const char* kDefaultFamily = "DejaVu Sans";

    static FontLibrary& Get();
    ~FontLibrary();

    // Null only when no font can be found at all (logged once).
    Font* Find(const std::string& family, bool bold);
    GlyphAtlas& atlas() { return atlas_; }

private:
    FontLibrary();
    std::string Locate(const std::string& family, bool bold, bool& isBoldFace);

    FT_LibraryRec_* ft_ = nullptr;
    std::map<std::string, std::unique_ptr<Font>> open_;  // by file path and synthetic-bold flag
    std::map<std::string, Font*> byRequest_;
    GlyphAtlas atlas_;
    bool warned_ = false;
    bool fontconfigUsed_ = false;
};

}  // namespace nr
