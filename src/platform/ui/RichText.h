#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace nr {

// The rich-text subset of UI texts: <b>..</b>, <i>..</i> (accepted, drawn upright) and
// <color=#RRGGBB>..</color> (also #RRGGBBAA, #RGB and the names red, green, blue, white, black,
// yellow, orange, cyan, magenta, grey). Tags nest; a tag left open runs to the end; anything
// else in angle brackets is ordinary text.
class RichText {
public:
    // One visible character and its look.
    struct Char {
        uint32_t codepoint = 0;
        bool bold = false;
        bool hasColor = false;
        Color color;
        uint32_t byteOffset = 0;  // where it starts in the source text
    };

    // The visible characters of UTF-8 text; with `rich` off every character is visible.
    static void Parse(const std::string& utf8, bool rich, std::vector<Char>& out);
    // Number of visible characters.
    static size_t VisibleLength(const std::string& utf8, bool rich = true);
    // The source text up to and including the nth visible character and the tags right after
    // it, so a typewriter never shows half a tag.
    static std::string VisiblePrefix(const std::string& utf8, size_t count, bool rich = true);

    // Reads one UTF-8 code point at `i` and moves past it; malformed bytes read as U+FFFD.
    static uint32_t DecodeUtf8(const std::string& s, size_t& i);
    static void AppendUtf8(std::string& s, uint32_t codepoint);
    // Number of code points.
    static size_t CodepointCount(const std::string& s);
    // Byte offset of code point number `index` (the end for index >= count).
    static size_t ByteOffsetOf(const std::string& s, size_t index);
    static bool ParseColor(const std::string& value, Color& out);

private:
    enum class TagKind { None, BoldOn, BoldOff, ItalicOn, ItalicOff, ColorOn, ColorOff };
    // Recognises a tag starting at s[i] == '<'; sets its length and colour.
    static TagKind ReadTag(const std::string& s, size_t i, size_t& length, Color& color);
};

}  // namespace nr
