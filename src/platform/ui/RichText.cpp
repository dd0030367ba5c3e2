/*
 * Splits UTF-8 text with simple tags into visible characters and holds the code-point helpers this
 * needs. The scans walk a byte index that DecodeUtf8 or a tag's length moves on. Parse and
 * VisiblePrefix both ask ReadTag what counts as a tag, so they agree on the number of visible
 * characters. No state is kept between calls.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <cstdlib>

namespace nr {

// i must be less than s.size(). A malformed sequence uses up one byte only, so decoding resumes at
// the very next byte and a caller's loop still moves on.
uint32_t RichText::DecodeUtf8(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // The leading bits tell how many bytes follow: 0xC3 gives 1, 0xE2 gives 2, 0xF0 gives 3, and a
    // stray continuation byte gives -1.
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // The second test catches a sequence cut off by the end of the string. The sign must be tested
    // first, as a negative extra would wrap in the unsigned sum.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload, 5, 4 or 3 bits. For C3 A9 that is 3, and the loop makes (3 <<
    // 6) | 0x29 = 0xE9.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// The reverse of DecodeUtf8, choosing the shortest form for the value: 0xE9 becomes C3 A9.
void RichText::AppendUtf8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t RichText::CodepointCount(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) DecodeUtf8(s, i);
    return n;
}

size_t RichText::ByteOffsetOf(const std::string& s, size_t index) {
    size_t i = 0;
    for (size_t n = 0; n < index && i < s.size(); ++n) DecodeUtf8(s, i);
    return i;
}

// Names match in lower case only, and out is left alone on failure.
bool RichText::ParseColor(const std::string& value, Color& out) {
    static const std::pair<const char*, Color> names[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},     {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},    {"cyan", {0, 1, 1, 1}},         {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
    std::string v = value;
    // The size test keeps a lone quote from counting as both ends of a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        std::string hex = v.substr(1);
        // strtol would quietly read a bad digit as 0, so the digits are checked first.
        for (char c : hex)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        // Dividing one digit by 15 equals doubling it and dividing by 255: 8 / 15 is 0x88 / 255.
        auto nib = [&](size_t k) { return static_cast<float>(std::strtol(hex.substr(k, 1).c_str(), nullptr, 16)); };
        auto byteAt = [&](size_t k) { return std::strtol(hex.substr(k, 2).c_str(), nullptr, 16) / 255.0f; };
        if (hex.size() == 3) {
            out = {nib(0) / 15.0f, nib(1) / 15.0f, nib(2) / 15.0f, 1};
            return true;
        }
        if (hex.size() == 6 || hex.size() == 8) {
            out = {byteAt(0), byteAt(2), byteAt(4), hex.size() == 8 ? byteAt(6) : 1.0f};
            return true;
        }
        return false;
    }
    for (auto& [n, c] : names)
        if (v == n) {
            out = c;
            return true;
        }
    return false;
}

RichText::TagKind RichText::ReadTag(const std::string& s, size_t i, size_t& length, Color& color) {
    // Takes the first '>' after i. In "a < b <b>" the first '<' yields the body " b <b", which is
    // no tag, so that '<' stays text and the later <b> is still found.
    size_t close = s.find('>', i);
    if (close == std::string::npos) return TagKind::None;
    std::string body = s.substr(i + 1, close - i - 1);
    // Set even when the result is None, so callers use it only for a recognised tag.
    length = close - i + 1;
    if (body == "b") return TagKind::BoldOn;
    if (body == "/b") return TagKind::BoldOff;
    if (body == "i") return TagKind::ItalicOn;
    if (body == "/i") return TagKind::ItalicOff;
    if (body == "/color") return TagKind::ColorOff;
    if (body.rfind("color=", 0) == 0 && ParseColor(body.substr(6), color)) return TagKind::ColorOn;
    return TagKind::None;
}

void RichText::Parse(const std::string& s, bool rich, std::vector<Char>& out) {
    out.clear();
    // Bold needs just a count, while colours need a stack so that closing an inner one brings back
    // the outer one.
    int boldDepth = 0;
    std::vector<Color> colors;
    size_t i = 0;
    while (i < s.size()) {
        if (rich && s[i] == '<') {
            size_t len = 0;
            Color c;
            TagKind k = ReadTag(s, i, len, c);
            if (k != TagKind::None) {
                switch (k) {
                    case TagKind::BoldOn:
                        ++boldDepth;
                        break;
                    case TagKind::BoldOff:
                        // A closing tag with nothing open has no effect but is still hidden.
                        if (boldDepth > 0) --boldDepth;
                        break;
                    case TagKind::ColorOn:
                        colors.push_back(c);
                        break;
                    case TagKind::ColorOff:
                        if (!colors.empty()) colors.pop_back();
                        break;
                    // Italic tags vanish from the output and leave no mark on the characters.
                    default:
                        break;
                }
                i += len;
                continue;
            }
        }
        Char ch;
        // Must be read before DecodeUtf8 moves i.
        ch.byteOffset = static_cast<uint32_t>(i);
        ch.codepoint = DecodeUtf8(s, i);
        ch.bold = boldDepth > 0;
        ch.hasColor = !colors.empty();
        if (ch.hasColor) ch.color = colors.back();
        out.push_back(ch);
    }
}

size_t RichText::VisibleLength(const std::string& s, bool rich) {
    std::vector<Char> chars;
    Parse(s, rich, chars);
    return chars.size();
}

std::string RichText::VisiblePrefix(const std::string& s, size_t count, bool rich) {
    size_t i = 0, seen = 0;
    while (i < s.size()) {
        if (rich && s[i] == '<') {
            size_t len = 0;
            Color c;
            if (ReadTag(s, i, len, c) != TagKind::None) {
                i += len;
                continue;
            }
        }
        // Tested after the tag check, so tags right behind the last wanted character are kept:
        // "<b>ab</b>c" with count 2 gives "<b>ab</b>", and with count 1 "<b>a".
        if (seen == count) break;
        DecodeUtf8(s, i);
        ++seen;
    }
    return s.substr(0, i);
}

}  // namespace nr
