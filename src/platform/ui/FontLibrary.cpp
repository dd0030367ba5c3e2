/*
 * Resolves a family name and weight to an open font, and owns both the FreeType library and the
 * fonts opened from it. Find caches at two levels: byRequest_ maps each request to a font without
 * owning it, while open_ owns the fonts, so requests that end at the same file share one. Locate
 * does the search and reports whether the file it chose is a bold face, from which Find decides on
 * synthetic bold.
 */
#include "platform/ui/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <filesystem>

#include "platform/object/Debug.h"
#include "platform/object/ProjectSettings.h"

namespace nr {

namespace {
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool FileExists(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}
}  // namespace

FontLibrary& FontLibrary::Get() {
    static FontLibrary lib;
    return lib;
}

FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&ft_) != 0) {
        ft_ = nullptr;
        Debug::LogError("FreeType could not start: UI text will not be drawn");
    }
}

// Closing a face needs a live FreeType library, so the fonts go first and the library after them.
FontLibrary::~FontLibrary() {
    byRequest_.clear();
    open_.clear();
    if (ft_) FT_Done_FreeType(ft_);
    // Fontconfig keeps its configuration until told to let go.
    if (fontconfigUsed_) FcFini();
}

std::string FontLibrary::Locate(const std::string& family, bool bold, bool& isBoldFace) {
    std::string stem = "fonts/" + family;
    std::string asset = AssetPaths::Resolve(stem + (bold ? "-Bold.ttf" : ".ttf"));
    if (FileExists(asset)) {
        isBoldFace = bold;
        return asset;
    }
    if (bold) {
        asset = AssetPaths::Resolve(stem + ".ttf");
        if (FileExists(asset)) {
            // Reporting a regular face for a bold request makes Find ask for thickened strokes.
            isBoldFace = false;
            return asset;
        }
    }
    std::string found;
    isBoldFace = false;
    if (FcInit()) {
        fontconfigUsed_ = true;
        FcPattern* pat = FcPatternCreate();
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res;
        // Fontconfig returns its closest match, which may be another family or weight, so the
        // weight is read back from the match. The file string belongs to the match and is copied
        // before that is destroyed.
        FcPattern* match = FcFontMatch(nullptr, pat, &res);
        if (match) {
            FcChar8* file = nullptr;
            int weight = FC_WEIGHT_REGULAR;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) found = reinterpret_cast<char*>(file);
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
            isBoldFace = weight >= FC_WEIGHT_DEMIBOLD;
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    // A match in another format, such as a .ttc collection, is passed over for DejaVu Sans.
    std::string ext = std::filesystem::path(found).extension().string();
    if (FileExists(found) && (ext == ".ttf" || ext == ".otf" || ext == ".TTF" || ext == ".OTF")) return found;
    if (bold && FileExists(kDejaVuBold)) {
        isBoldFace = true;
        return kDejaVuBold;
    }
    isBoldFace = false;
    return FileExists(kDejaVu) ? kDejaVu : "";
}

Font* FontLibrary::Find(const std::string& family, bool bold) {
    std::string fam = family.empty() ? kDefaultFamily : family;
    std::string key = fam + (bold ? "|b" : "|r");
    auto it = byRequest_.find(key);
    if (it != byRequest_.end()) return it->second;
    Font* font = nullptr;
    if (ft_) {
        bool isBoldFace = false;
        std::string path = Locate(fam, bold, isBoldFace);
        bool synth = bold && !isBoldFace;
        // Emboldening is fixed when a Font is opened, so one file can be open twice: plain for
        // regular requests and "|synth" for bold ones.
        std::string openKey = path + (synth ? "|synth" : "");
        auto o = open_.find(openKey);
        if (o != open_.end()) {
            font = o->second.get();
        } else if (!path.empty()) {
            std::string error;
            auto f = Font::Open(ft_, path, synth, &error);
            if (f) {
                font = f.get();
                open_[openKey] = std::move(f);
            } else {
                Debug::LogWarning(error);
            }
        }
    }
    if (!font && !warned_) {
        warned_ = true;
        Debug::LogError("no font found for \"" + fam +
                        "\" (install fonts-dejavu-core or add assets/fonts/): UI text will not be drawn");
    }
    // A failed lookup is stored as null as well, so the search is not repeated for every text that
    // asks.
    byRequest_[key] = font;
    return font;
}

}  // namespace nr
