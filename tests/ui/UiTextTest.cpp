#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace nr::test {
namespace {

struct TextRig {
    UiTestWorld t;
    GameObject* canvas = t.MakeCanvas();
    GameObject* go = t.Element("Label", canvas, {0, 0}, {300, 400});
    Text* text = go->AddComponent<Text>();
};

TEST(UiText, AFontIsFound) {
    Font* regular = FontLibrary::Get().Find("", false);
    Font* bold = FontLibrary::Get().Find("", true);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(regular, bold);
    EXPECT_GT(bold->Advance('m'), regular->Advance('m'));
}

// A score or timer rewritten every frame draws from glyphs already in the atlas.
TEST(UiText, RewritingTextEveryFrameKeepsTheAtlas) {
    TextRig r;
    r.text->text = "0123456789";
    r.t.Step();
    uint64_t revision = FontLibrary::Get().atlas().texture()->revision;
    for (int i = 0; i < 60; ++i) {
        r.text->text = std::to_string(1000 + i * 7);
        r.t.Step();
        EXPECT_EQ(r.t.ui->drawList().vertices.size(), 4u * 4u);
    }
    EXPECT_EQ(FontLibrary::Get().atlas().texture()->revision, revision);
}

TEST(UiText, WrapsAtSpacesAndAligns) {
    TextRig r;
    r.text->text = "the quick brown fox jumps over the lazy dog";
    r.text->fontSize = 36;
    r.text->alignment = TextAnchor::UpperCenter;
    const TextLayout& lay = r.text->layout();
    ASSERT_GE(lay.lines.size(), 3u);
    for (const TextLayout::Line& ln : lay.lines) {
        EXPECT_LE(ln.width, 300.0f);
        EXPECT_NEAR(ln.x + ln.width * 0.5f, 0.0f, 0.01f);  // centred on the pivot
    }
    // Lines break after spaces, never inside a word.
    for (size_t i = 1; i < lay.lines.size(); ++i) EXPECT_EQ(r.text->text[lay.lines[i].first - 1], ' ');
    // The first line starts under the top edge.
    EXPECT_NEAR(lay.lines[0].baseline + lay.ascent, 200.0f, 0.01f);

    r.text->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(r.text->layout().lines.size(), 1u);
    EXPECT_FALSE(r.text->layout().fits);
}

TEST(UiText, RichTextColoursAndBoldsWithoutDrawingTags) {
    TextRig r;
    r.text->color = Color(0.1f, 0.2f, 0.3f, 0.5f);
    r.text->text = "<color=#FF0000>Red</color> <b>Bold</b>";
    r.t.Step();
    EXPECT_EQ(r.text->visibleLength(), 8u);
    const auto& v = r.t.ui->drawList().vertices;
    ASSERT_EQ(v.size(), 7u * 4u);
    // Tagged characters show the tag's colour in place of the text's, with the text's alpha.
    int red = 0, plain = 0;
    for (const UiVertex& x : v) {
        EXPECT_FLOAT_EQ(x.a, 0.5f);
        if (x.r == 1.0f && x.g == 0.0f && x.b == 0.0f) ++red;
        if (x.r == 0.1f && x.g == 0.2f && x.b == 0.3f) ++plain;
    }
    EXPECT_EQ(red, 12);
    EXPECT_EQ(plain, 16);
    // Bold glyphs come from the bold face: wider than the same word set plain.
    float boldWidth = r.text->layout().widest;
    r.text->text = "Red Bold";
    EXPECT_GT(boldWidth, r.text->layout().widest);
    r.text->richText = false;
    r.text->text = "<b>x</b>";
    EXPECT_EQ(r.text->visibleLength(), 8u);
}

TEST(UiText, BestFitShrinksUntilTheTextFits) {
    TextRig r;
    r.text->text = "A long line of text that cannot possibly fit at the largest size in this box";
    r.text->bestFit = true;
    r.text->minSize = 12;
    r.text->maxSize = 120;
    int size = r.text->resolvedFontSize();
    EXPECT_LT(size, 120);
    EXPECT_GE(size, 12);
    EXPECT_TRUE(r.text->layout().fits);
    r.text->text = "Hi";
    EXPECT_EQ(r.text->resolvedFontSize(), 120);
}

TEST(UiText, RichTextParsing) {
    struct Case {
        const char* src;
        size_t visible;
        size_t prefixCount;
        const char* prefix;
    } cases[] = {
        {"Hello", 5, 2, "He"},
        {"<b>Hi</b> there", 8, 2, "<b>Hi</b>"},
        {"<color=#00FF00>go</color>!", 3, 1, "<color=#00FF00>g"},
        {"a<unknown>b", 11, 3, "a<u"},
        {"<color=nocolour>x</color>", 17, 0, ""},
        {"caf\xC3\xA9", 4, 4, "caf\xC3\xA9"},
        {"<b>open", 4, 10, "<b>open"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichText::VisibleLength(c.src), c.visible) << c.src;
        EXPECT_EQ(RichText::VisiblePrefix(c.src, c.prefixCount), c.prefix) << c.src;
    }
    std::vector<RichText::Char> chars;
    RichText::Parse("<color=#336699CC>a<b>b</b></color>c", true, chars);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_TRUE(chars[0].hasColor);
    EXPECT_NEAR(chars[0].color.b, 0x99 / 255.0f, 1e-5f);
    EXPECT_NEAR(chars[0].color.a, 0xCC / 255.0f, 1e-5f);
    EXPECT_TRUE(chars[1].bold);
    EXPECT_FALSE(chars[2].bold);
    EXPECT_FALSE(chars[2].hasColor);
}

TEST(UiText, CaretPlacesFollowTheGlyphs) {
    TextRig r;
    r.text->text = "abc";
    const TextLayout& lay = r.text->layout();
    ASSERT_EQ(lay.carets.size(), 4u);
    EXPECT_NEAR(lay.carets[0].x, -150.0f, 1e-3f);
    EXPECT_LT(lay.carets[1].x, lay.carets[2].x);
    Vector2 mid{(lay.carets[1].x + lay.carets[2].x) * 0.5f + 1, lay.carets[1].baseline + 5};
    EXPECT_EQ(r.text->CaretIndexAt(mid), 2);
    EXPECT_EQ(r.text->CaretIndexAt({500, 0}), 3);
}

// Kerning moves the second glyph of a pair: every pen step is the left glyph's advance plus the
// pair's kerning, and a space between two words keeps its width ("TILT TO STEER").
TEST(UiText, KerningMovesTheRightGlyphAndKeepsSpaces) {
    TextRig r;
    r.text->bold = true;
    r.text->fontSize = 40;
    r.text->horizontalOverflow = HorizontalWrapMode::Overflow;
    r.text->text = "TILT TO STEER";
    const TextLayout& lay = r.text->layout();
    Font* f = FontLibrary::Get().Find("", true);
    ASSERT_NE(f, nullptr);
    const std::string s = r.text->text;
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        float step = lay.carets[i + 1].x - lay.carets[i].x;
        float want = (f->Advance(s[i]) + f->Kerning(s[i], s[i + 1])) * 40.0f;
        EXPECT_NEAR(step, want, 1e-3f) << "after '" << s[i] << "' at " << i;
    }
    // The gap from the end of "TILT" to "TO" is at least most of a space.
    float gap = lay.carets[5].x - lay.carets[4].x;
    EXPECT_GT(gap, 0.8f * f->Advance(' ') * 40.0f);
}

}  // namespace
}  // namespace nr::test
