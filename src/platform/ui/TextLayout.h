#pragma once
#include <vector>

#include "platform/render/Rect.h"
#include "platform/ui/Font.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"

namespace nr {

// Breaks visible characters into lines and places them in a rectangle (local units, y up):
// greedy word wrap at spaces (a word wider than the line breaks between letters), explicit
// newlines, horizontal and vertical alignment, line spacing as a multiple of the font's line
// height. Works from unhinted font metrics, so the result does not depend on pixel size.
class TextLayout {
public:
    struct Settings {
        float fontSize = 36;
        Font* regular = nullptr;
        Font* bold = nullptr;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        bool truncate = false;  // drop lines that do not fit below the rectangle
        float lineSpacing = 1.0f;
        Rect rect;
    };
    // A visible glyph: its pen position on its baseline.
    struct Placed {
        uint32_t index;  // into the characters
        float penX;
        float baseline;
    };
    struct Line {
        size_t first = 0, end = 0;  // characters [first, end)
        float x = 0;                // left edge after alignment
        float width = 0;            // without trailing spaces
        float baseline = 0;
    };
    // The caret place before each character (and one after the last).
    struct Caret {
        float x = 0;
        float baseline = 0;
        int line = 0;
    };

    void Run(const std::vector<RichText::Char>& chars, const Settings& s);

    std::vector<Placed> placed;
    std::vector<Line> lines;
    std::vector<Caret> carets;
    float ascent = 0, descent = 0;  // of the line, local units (descent negative)
    float widest = 0;               // the widest line
    float height = 0;               // from the first line's top to the last line's bottom
    bool fits = true;               // everything inside the rectangle
};

}  // namespace nr
