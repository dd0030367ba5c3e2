/*
 * Turns a string into cached glyph quads and answers size and caret questions from the same
 * layout. Rebuild parses the text into chars_, lays it out, rasterises glyphs into the shared
 * atlas and fills mesh_; BuildMesh and EnsureBuilt run it only when nothing is built or the Key
 * differs from the stored one. The caret and layout queries go through EnsureBuilt first, so they
 * see current fields without waiting for a draw when the element is under a canvas.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UiLayout.h"

namespace nr {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("font", &Text::font);
    t.Field("fontSize", &Text::fontSize);
    t.Field("bold", &Text::bold);
    t.Field("richText", &Text::richText);
    t.Field("alignment", &Text::alignment);
    t.Field("horizontalOverflow", &Text::horizontalOverflow);
    t.Field("verticalOverflow", &Text::verticalOverflow);
    t.Field("lineSpacing", &Text::lineSpacing);
    t.Field("bestFit", &Text::bestFit);
    t.Field("minSize", &Text::minSize);
    t.Field("maxSize", &Text::maxSize);
    t.Method("SetText", &Text::SetText);
}

Text::Text() { color = Color(0.1f, 0.1f, 0.12f, 1); }

// Any field that affects line breaks, glyph choice or quad positions must be copied here, or
// changing it leaves the old mesh on screen. The text's own colour is left out because plain
// glyphs are stored white, and the caret because BuildMesh adds it separately.
Text::Key Text::MakeKey(const Rect& rect, float pixelScale) const {
    Key k;
    k.text = text;
    k.font = font;
    k.fontSize = fontSize;
    k.minSize = minSize;
    k.maxSize = maxSize;
    k.bold = bold;
    k.rich = richText;
    k.bestFit = bestFit;
    k.alignment = alignment;
    k.h = horizontalOverflow;
    k.v = verticalOverflow;
    k.lineSpacing = lineSpacing;
    k.rect = rect;
    k.pixelScale = pixelScale;
    k.atlasVersion = FontLibrary::Get().atlas().version();
    return k;
}

// Lays out whatever chars_ holds, so the text must be parsed first. With `bold` set, both faces
// come from the same lookup and bold tags change nothing.
void Text::RunLayout(float size, const Rect& rect) {
    FontLibrary& lib = FontLibrary::Get();
    TextLayout::Settings s;
    s.fontSize = size;
    s.regular = lib.Find(font, bold);
    s.bold = lib.Find(font, true);
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing;
    s.rect = rect;
    layout_.Run(chars_, s);
}

void Text::Rebuild(const Rect& rect, float pixelScale) {
    RichText::Parse(text, richText, chars_);
    int size = std::max(1, fontSize);
    if (bestFit) {
        // The largest size in minSize..maxSize that fits; minSize when none does.
        int lo = std::max(1, std::min(minSize, maxSize)), hi = std::max(lo, maxSize);
        while (lo < hi) {
            // Rounding up guarantees progress: with lo 28 and hi 29, rounding down would pick 28
            // again and loop forever. From 28..72 the first probe is 50; if it fits, the next is
            // 61. The search relies on smaller sizes fitting whenever a larger one does.
            int mid = (lo + hi + 1) / 2;
            RunLayout(static_cast<float>(mid), rect);
            if (layout_.fits) lo = mid;
            else hi = mid - 1;
        }
        size = lo;
    }
    resolvedSize_ = size;
    // The last probe may have been a different size that did not fit, so layout_ is run again at
    // the chosen one.
    RunLayout(static_cast<float>(size), rect);

    FontLibrary& lib = FontLibrary::Get();
    GlyphAtlas& atlas = lib.atlas();
    Font* regular = lib.Find(font, bold);
    Font* boldFace = lib.Find(font, true);
    mesh_.Clear();
    mesh_.pixelSnap = true;
    if (regular && !layout_.placed.empty()) {
        // Glyphs are rasterised at window pixel size and scaled back to local units by k: size 36
        // at scale 1.5 gives px 54 and k = 2/3, so a 27-pixel slot spans 18 units. Past the 512
        // cap, glyphs are stretched but keep their layout size.
        int px = std::clamp(static_cast<int>(std::lround(size * pixelScale)), 1, 512);
        float k = static_cast<float>(size) / static_cast<float>(px);
        struct Quad {
            float x0, y0, x1, y1;
            GlyphAtlas::Slot slot;
            Color c;
            bool own;
        };
        std::vector<Quad> quads;
        for (int attempt = 0; attempt < 2; ++attempt) {
            quads.clear();
            // Remembered before any glyph is requested, so a restart of the atlas during the loop
            // shows up as a changed generation.
            uint64_t gen = atlas.generation();
            for (const TextLayout::Placed& p : layout_.placed) {
                const RichText::Char& ch = chars_[p.index];
                Font* f = ch.bold && boldFace ? boldFace : regular;
                const Font::Glyph& g = f->Raster(ch.codepoint, px, atlas);
                if (g.empty) continue;
                float x0 = p.penX + g.left * k, y1 = p.baseline + g.top * k;
                quads.push_back({x0, y1 - g.slot.h * k, x0 + g.slot.w * k, y1, g.slot,
                                 ch.hasColor ? ch.color : Color::white(), ch.hasColor});
            }
            // Started over part way: the early glyphs' places are gone, so once more.
            if (atlas.generation() == gen) break;
        }
        float inv = 1.0f / static_cast<float>(atlas.size());
        // Plain glyphs take the text's colour; tag-coloured ones show their own.
        for (bool own : {false, true}) {
            mesh_.Use(atlas.texture(), own);
            // Local y points up while atlas rows run down, so a quad's bottom edge takes the
            // larger v.
            for (const Quad& q : quads)
                if (q.own == own)
                    mesh_.AddQuad(q.x0, q.y0, q.x1, q.y1, q.slot.x * inv, (q.slot.y + q.slot.h) * inv,
                                  (q.slot.x + q.slot.w) * inv, q.slot.y * inv, q.c);
        }
    }
    // Taken after rasterising, so an atlas version change caused by this very rebuild is already
    // in the key and does not force another one next time.
    key_ = MakeKey(rect, pixelScale);
    built_ = true;
}

void Text::BuildMesh(UiMesh& mesh, const Rect& rect, float pixelScale) {
    Key k = MakeKey(rect, pixelScale);
    if (!built_ || !(k == key_)) Rebuild(rect, pixelScale);
    mesh.Append(mesh_);
    mesh.pixelSnap = true;
    // Drawn outside the cached mesh, so moving or hiding the caret needs no rebuild.
    if (caretIndex_ >= 0) {
        Rect c = CaretRect(caretIndex_);
        mesh.Use(nullptr);
        mesh.AddQuad(c.x, c.y, c.xMax(), c.yMax(), 0, 0, 1, 1, Color::white());
    }
}

bool Text::EnsureBuilt() {
    UiLayout::Frame f;
    // Resolving also runs the layout of the ancestors, which may write their local positions.
    // Without a canvas there is no rectangle to use, so the first build gets a practically
    // unbounded one at scale 1.
    if (!UiLayout::Resolve(transform(), f)) {
        if (!built_) {
            Rect r(0, 0, 1e6f, 1e6f);
            Rebuild(r, 1.0f);
        }
        return built_;
    }
    Key k = MakeKey(f.rect, f.pixelScale);
    if (!built_ || !(k == key_)) Rebuild(f.rect, f.pixelScale);
    return true;
}

const TextLayout& Text::layout() {
    EnsureBuilt();
    return layout_;
}

int Text::resolvedFontSize() {
    EnsureBuilt();
    return resolvedSize_;
}

size_t Text::visibleLength() {
    EnsureBuilt();
    return chars_.size();
}

// Measures at fontSize even when bestFit is on. Explicit newlines still break lines.
Vector2 Text::PreferredSize() {
    RichText::Parse(text, richText, chars_);
    FontLibrary& lib = FontLibrary::Get();
    TextLayout probe;
    TextLayout::Settings s;
    s.fontSize = static_cast<float>(std::max(1, fontSize));
    s.regular = lib.Find(font, bold);
    s.bold = lib.Find(font, true);
    s.wrap = false;
    s.lineSpacing = lineSpacing;
    s.rect = Rect(0, 0, 1e6f, 1e6f);
    probe.Run(chars_, s);
    // chars_ was parsed afresh while layout_ and mesh_ still belong to the last build, so the next
    // use must rebuild.
    built_ = false;
    return {probe.widest, probe.height};
}

int Text::CaretIndexAt(Vector2 local) {
    EnsureBuilt();
    const auto& carets = layout_.carets;
    if (carets.empty()) return 0;
    // Nearest line first, then the nearest caret place on it.
    float lineStep = layout_.ascent - layout_.descent;
    int bestLine = 0;
    float bestDy = 1e30f;
    for (const TextLayout::Caret& c : carets) {
        float mid = c.baseline + (layout_.ascent + layout_.descent) * 0.5f;
        float dy = std::fabs(local.y - mid);
        // A later line must be closer by at least 1% of the line height, so rounding noise cannot
        // move a tie off the earlier line.
        if (dy < bestDy - lineStep * 0.01f) {
            bestDy = dy;
            bestLine = c.line;
        }
    }
    int best = 0;
    float bestDx = 1e30f;
    for (size_t i = 0; i < carets.size(); ++i) {
        if (carets[i].line != bestLine) continue;
        float dx = std::fabs(local.x - carets[i].x);
        if (dx < bestDx) {
            bestDx = dx;
            best = static_cast<int>(i);
        }
    }
    return best;
}

Rect Text::CaretRect(int index) {
    EnsureBuilt();
    const auto& carets = layout_.carets;
    if (carets.empty()) return {};
    // Out-of-range indices snap to the first or last caret place.
    const TextLayout::Caret& c = carets[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(carets.size()) - 1))];
    return Rect(c.x - caretWidth_ * 0.5f, c.baseline + layout_.descent, caretWidth_, layout_.ascent - layout_.descent);
}

void Text::SetCaret(int index, float width) {
    caretIndex_ = index;
    caretWidth_ = width > 0 ? width : 3;
}

}  // namespace nr
