#pragma once
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace nr {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A text drawn in its rectangle with a TrueType font (DejaVu Sans unless `font` names another
// family; bold picks the bold face). Sizes are reference units. With richText the subset of
// RichText applies; a <color> tag replaces `color` for its characters (they still fade with
// its alpha). Glyphs are rasterised once per size into the shared atlas and the vertices are kept
// until something that changes them changes, so a text rewritten every frame costs only its
// own vertices. bestFit shrinks the size (from maxSize down to minSize) until the text fits.
class Text : public Graphic {
    NR_COMPONENT(Text, Graphic);

public:
    Text();

    std::string text;
    std::string font;  // family; empty for the default
    int fontSize = 36;
    bool bold = false;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    int minSize = 28;
    int maxSize = 72;

    void BuildMesh(UiMesh& mesh, const Rect& rect, float pixelScale) override;

    // Scene-bound operation.
    void SetText(const std::string& value) { text = value; }

    // The size the text draws at (after best fit).
    int resolvedFontSize();
    // Width and height the whole text needs without wrapping (local units).
    Vector2 PreferredSize();
    // Number of visible characters.
    size_t visibleLength();
    // The visible-character index of the caret place nearest a local point.
    int CaretIndexAt(Vector2 local);
    // The caret's rectangle before visible character `index` (local units).
    Rect CaretRect(int index);
    // Draws a caret before visible character `index` (input fields); -1 hides it.
    void SetCaret(int index, float width);
    int caretIndex() const { return caretIndex_; }
    // The current layout (for tests and input fields).
    const TextLayout& layout();

private:
    struct Key {
        std::string text, font;
        int fontSize = 0, minSize = 0, maxSize = 0;
        bool bold = false, rich = false, bestFit = false;
        TextAnchor alignment{};
        HorizontalWrapMode h{};
        VerticalWrapMode v{};
        float lineSpacing = 0;
        Rect rect;
        float pixelScale = 0;
        uint64_t atlasVersion = 0;
        bool operator==(const Key&) const = default;
    };
    Key MakeKey(const Rect& rect, float pixelScale) const;
    void Rebuild(const Rect& rect, float pixelScale);
    bool EnsureBuilt();
    void RunLayout(float size, const Rect& rect);

    Key key_;
    bool built_ = false;
    std::vector<RichText::Char> chars_;
    TextLayout layout_;
    UiMesh mesh_;
    int resolvedSize_ = 0;
    int caretIndex_ = -1;
    float caretWidth_ = 3;
};

}  // namespace nr
