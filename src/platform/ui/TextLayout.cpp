/*
 * Lays out characters in one pass over each stage: advances, line breaks, line widths, then
 * positions. Each stage reads the previous one's result, so their order matters. Run overwrites
 * the output of any earlier run, and Text calls it repeatedly with different sizes to find the
 * best fit.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace nr {

void TextLayout::Run(const std::vector<RichText::Char>& chars, const Settings& s) {
    placed.clear();
    lines.clear();
    // Sized before the early return, so a caret exists for every index even without a font.
    carets.assign(chars.size() + 1, Caret{});
    widest = height = 0;
    fits = true;
    if (!s.regular) return;
    const float em = s.fontSize;
    ascent = s.regular->ascender() * em;
    descent = s.regular->descender() * em;
    const float lineStep = s.regular->lineHeight() * em * s.lineSpacing;
    const size_t n = chars.size();

    // A pair's kerning moves the right-hand glyph, so it belongs to the left one's advance:
    // "LT" pulls the T towards the L, not whatever follows the T (which used to eat the space
    // in "TILT TO").
    std::vector<float> adv(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        const RichText::Char& c = chars[i];
        if (c.codepoint == '\n') continue;
        Font* f = c.bold && s.bold ? s.bold : s.regular;
        adv[i] = f->Advance(c.codepoint) * em;
        // Kerning applies only between neighbours in the same face on the same explicit line.
        if (i > 0 && chars[i - 1].codepoint != '\n' && chars[i - 1].bold == c.bold)
            adv[i - 1] += f->Kerning(chars[i - 1].codepoint, c.codepoint) * em;
    }

    // Greedy breaking.
    const float maxW = s.rect.width;
    size_t start = 0;
    float x = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < n; ++i) {
        uint32_t cp = chars[i].codepoint;
        if (cp == '\n') {
            lines.push_back({start, i + 1});
            start = i + 1;
            x = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        // Spaces never trigger a break, and i > start keeps at least one character on a line
        // however narrow it is. With 10-unit letters and maxW 50, "abc defg" overflows at 'e': the
        // line ends after the space and x restarts at 10 for the 'd' carried over.
        if (s.wrap && cp != ' ' && i > start && x + adv[i] > maxW + 0.01f) {
            if (lastSpace != SIZE_MAX && lastSpace >= start) {
                lines.push_back({start, lastSpace + 1});
                start = lastSpace + 1;
            } else {
                lines.push_back({start, i});
                start = i;
            }
            x = 0;
            for (size_t k = start; k < i; ++k) x += adv[k];
            lastSpace = SIZE_MAX;
        }
        if (cp == ' ') lastSpace = i;
        x += adv[i];
    }
    // Pushed even when empty, so there is at least one line and lines.size() - 1 below cannot
    // wrap.
    lines.push_back({start, n});

    for (Line& ln : lines) {
        // Trailing blanks are left out of the width, so they do not shift aligned text, but stay
        // in the line's range and keep their carets.
        size_t e = ln.end;
        while (e > ln.first && (chars[e - 1].codepoint == ' ' || chars[e - 1].codepoint == '\n')) --e;
        float w = 0;
        for (size_t k = ln.first; k < e; ++k) w += adv[k];
        ln.width = w;
        widest = std::max(widest, w);
    }

    // Depends on the declaration order of TextAnchor: MiddleRight is 5, giving column 2 and row 1.
    const int col = static_cast<int>(s.alignment) % 3;
    const int row = static_cast<int>(s.alignment) / 3;
    height = (ascent - descent) + lineStep * static_cast<float>(lines.size() - 1);
    float top = row == 0 ? s.rect.yMax() : (row == 1 ? s.rect.center().y + height * 0.5f : s.rect.y + height);
    for (size_t li = 0; li < lines.size(); ++li) {
        Line& ln = lines[li];
        ln.baseline = top - ascent - lineStep * static_cast<float>(li);
        ln.x =
            col == 0 ? s.rect.x : (col == 1 ? s.rect.x + (s.rect.width - ln.width) * 0.5f : s.rect.xMax() - ln.width);
        // Only the bottom edge is tested. A dropped line loses its glyphs but still gets carets.
        bool visible = !s.truncate || ln.baseline + descent >= s.rect.y - 0.01f;
        float pen = ln.x;
        for (size_t k = ln.first; k < ln.end; ++k) {
            carets[k] = {pen, ln.baseline, static_cast<int>(li)};
            uint32_t cp = chars[k].codepoint;
            if (visible && cp != ' ' && cp != '\n' && cp != '\t')
                placed.push_back({static_cast<uint32_t>(k), pen, ln.baseline});
            pen += adv[k];
        }
        if (li + 1 == lines.size()) carets[n] = {pen, ln.baseline, static_cast<int>(li)};
    }
    // Wrapping splits long words, so there the height usually decides; without it the width counts
    // too.
    fits = height <= s.rect.height + 0.01f && widest <= s.rect.width + 0.01f;
}

}  // namespace nr
