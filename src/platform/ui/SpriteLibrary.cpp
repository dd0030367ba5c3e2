/*
 * Hands out UI sprites by name, either drawn by code or read from a .png file, and keeps them in a
 * map so that later requests share the same object. Drawn sprites come from a table of recipes
 * whose shapes SpritePainter fills; Pack then copies the pixels into shared texture pages. A .png
 * sprite gets a texture of its own. A failed lookup is not remembered, so the next request tries
 * again.
 */
#include "platform/ui/SpriteLibrary.h"

#include <cmath>
#include <cstring>
#include <functional>

#include <stb_image.h>

#include "platform/object/ProjectSettings.h"
#include "platform/ui/SpritePainter.h"

namespace nr {

namespace {

constexpr int kPageSize = 1024;
// Total spacing added to a sprite's width and height; half of it, one pixel, lies on each side.
constexpr int kPad = 2;

using P = SpritePainter;
using Shape = SpritePainter::Shape;

// How to draw one sprite. The size is in pixels and ppu divides it into reference units: w 128
// with ppu 2 is 64 units wide.
struct Recipe {
    int w, h;
    float ppu;
    Vector4 border;  // left, bottom, right, top
    std::function<void(SpritePainter&)> paint;
};

const Color kWhite{1, 1, 1, 1};

// Treats a shape as a signed distance, negative inside: subtracting r makes points up to r beyond
// the edge count as inside, which also rounds outer corners.
Shape Grow(Shape s, float r) {
    return [=](float x, float y) { return s(x, y) - r; };
}

// A shape turned by `deg` about (cx, cy).
Shape Turn(Shape s, float deg, float cx = 64, float cy = 64) {
    // The sample point is turned backwards so that the picture turns forwards. For deg 90 the
    // pixel at (64, 102) reads the shape at (102, 64), so the tip of ArrowRight lands at the
    // bottom: positive angles are clockwise, with y down.
    float c = std::cos(-deg * Mathf::Deg2Rad), sn = std::sin(-deg * Mathf::Deg2Rad);
    return [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        return s(cx + dx * c - dy * sn, cy + dx * sn + dy * c);
    };
}

Shape ArrowRight() {
    // Box takes a centre and half sizes, so the shaft runs from x 18 to 74 and overlaps the head,
    // whose left edge is at 61 once grown.
    Shape shaft = P::Box(46, 64, 28, 11, 6);
    Shape head = Grow(P::Polygon({{66, 30}, {102, 64}, {66, 98}}), 5);
    return P::Union(shaft, head);
}

Shape Speaker() {
    return P::Union(P::Box(30, 64, 12, 17, 3), Grow(P::Polygon({{38, 48}, {62, 28}, {62, 100}, {38, 80}}), 2));
}

Shape Gear() {
    Shape g = P::Circle(64, 64, 38);
    // The untuned tooth covers y 4 to 32 and the disc's top is at y 26, so the teeth are rooted in
    // the disc. The centre hole is cut after they are joined.
    for (int k = 0; k < 8; ++k) g = P::Union(g, Turn(P::Box(64, 18, 10, 14, 3), 45.0f * k));
    return P::Subtract(g, P::Circle(64, 64, 15));
}

Shape Restart() {
    // A circular arrow: an open ring with a head at its clockwise end.
    const float r = 36, start = -20, sweep = 280;
    Shape ring = P::Arc(64, 64, r, 9, start, sweep);
    // The ring ends at -20 + 280 = 260 degrees, near the top at about (58, 29). The head's base
    // lies across the ring there, 22 pixels to either side, and its tip is 24 pixels along the
    // tangent, at about (81, 24).
    float a = (start + sweep) * Mathf::Deg2Rad;
    float px = 64 + r * std::cos(a), py = 64 + r * std::sin(a);
    float tx = -std::sin(a), ty = std::cos(a);  // clockwise tangent, y down
    float rx = std::cos(a), ry = std::sin(a);
    Shape head = P::Polygon({{px + rx * 22, py + ry * 22}, {px - rx * 22, py - ry * 22}, {px + tx * 24, py + ty * 24}});
    return P::Union(ring, head);
}

// Built on first use and constant afterwards, so references into it stay valid. The map's sorted
// keys also fix the order of GeneratedNames.
const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> r = {
        {"white", {8, 8, 1, {3, 3, 3, 3}, [](P& p) { p.Fill(P::Box(4, 4, 8, 8), kWhite); }}},
        {"panel", {128, 128, 2, {52, 52, 52, 52}, [](P& p) { p.Fill(P::Box(64, 64, 63, 63, 48), kWhite); }}},
        {"panel_outline",
         {128, 128, 2, {52, 52, 52, 52}, [](P& p) { p.Fill(P::Outline(P::Box(64, 64, 58, 58, 44), 4), kWhite); }}},
        {"panel_shadow",
         {128, 128, 2, {60, 60, 60, 60}, [](P& p) { p.Fill(P::Box(64, 64, 44, 44, 36), Color(0, 0, 0, 0.55f), 36); }}},
        {"button",
         {128,
          128,
          2,
          {52, 56, 52, 52},
          [](P& p) {
              // A darker lip along the bottom gives the button its depth.
              p.Fill(P::Box(64, 64, 63, 63, 44), Color(0.62f, 0.62f, 0.62f, 1));
              // The face ends at y 117 and the darker box at 127, which leaves a lip of 10 pixels.
              // The face's lower corners start to curve at y 75, 53 pixels above the sprite's
              // bottom, so the bottom border of 56 holds them whole where 52 would not.
              p.Fill(P::Box(64, 59, 63, 58, 42), kWhite);
          }}},
        {"pill", {128, 64, 2, {32, 31, 32, 31}, [](P& p) { p.Fill(P::Box(64, 32, 63, 31, 31), kWhite); }}},
        {"circle", {128, 128, 1, {}, [](P& p) { p.Fill(P::Circle(64, 64, 62), kWhite); }}},
        {"ring", {128, 128, 1, {}, [](P& p) { p.Fill(P::Outline(P::Circle(64, 64, 56), 6), kWhite); }}},
        {"knob",
         {128,
          128,
          1,
          {},
          [](P& p) {
              // Layers go back to front. The white face sits 2 pixels higher than the grey disc,
              // so the rim is 8 pixels thick below and 4 above.
              p.Fill(P::Circle(64, 66, 60), Color(0, 0, 0, 0.35f), 6);
              p.Fill(P::Circle(64, 64, 56), Color(0.8f, 0.8f, 0.8f, 1));
              p.Fill(P::Circle(64, 62, 50), kWhite);
          }}},
        {"star_full", {128, 128, 1, {}, [](P& p) { p.Fill(Grow(P::Star(64, 68, 56, 24, 5), 3), kWhite); }}},
        {"star_empty", {128, 128, 1, {}, [](P& p) { p.Fill(P::Outline(P::Star(64, 68, 54, 23, 5), 5), kWhite); }}},
        {"icon/star", {128, 128, 1, {}, [](P& p) { p.Fill(Grow(P::Star(64, 68, 56, 24, 5), 3), kWhite); }}},
        {"icon/arrow_right", {128, 128, 1, {}, [](P& p) { p.Fill(ArrowRight(), kWhite); }}},
        {"icon/arrow_left", {128, 128, 1, {}, [](P& p) { p.Fill(Turn(ArrowRight(), 180), kWhite); }}},
        {"icon/arrow_up", {128, 128, 1, {}, [](P& p) { p.Fill(Turn(ArrowRight(), -90), kWhite); }}},
        {"icon/arrow_down", {128, 128, 1, {}, [](P& p) { p.Fill(Turn(ArrowRight(), 90), kWhite); }}},
        {"icon/pause",
         {128,
          128,
          1,
          {},
          [](P& p) { p.Fill(P::Union(P::Box(44, 64, 13, 40, 6), P::Box(84, 64, 13, 40, 6)), kWhite); }}},
        {"icon/play",
         {128,
          128,
          1,
          {},
          [](P& p) {
              p.Fill(Grow(P::Polygon({{44, 32}, {98, 64}, {44, 96}}), 7), kWhite);
          }}},
        {"icon/lock",
         {128,
          128,
          1,
          {},
          [](P& p) {
              Shape body = P::Box(64, 82, 38, 30, 8);
              // The arc from 180 to 360 degrees is the upper half, as y points down. Its ends at x
              // 40 and 88 are carried by the segments to y 60, into the body, whose top is at 52.
              Shape shackle = P::Union(P::Arc(64, 50, 24, 7, 180, 180),
                                       P::Union(P::Segment(40, 50, 40, 60, 7), P::Segment(88, 50, 88, 60, 7)));
              Shape hole = P::Union(P::Circle(64, 76, 8), P::Box(64, 90, 4, 11, 2));
              p.Fill(P::Union(P::Subtract(body, hole), shackle), kWhite);
          }}},
        {"icon/gear", {128, 128, 1, {}, [](P& p) { p.Fill(Gear(), kWhite); }}},
        {"icon/home",
         {128,
          128,
          1,
          {},
          [](P& p) {
              Shape roof = Grow(P::Polygon({{64, 20}, {110, 60}, {18, 60}}), 3);
              Shape body = P::Box(64, 84, 32, 28, 4);
              Shape door = P::Box(64, 98, 10, 16, 3);
              // The door reaches y 114, past the body's bottom at 112, so the opening has no sill.
              p.Fill(P::Subtract(P::Union(roof, body), door), kWhite);
          }}},
        {"icon/restart", {128, 128, 1, {}, [](P& p) { p.Fill(Restart(), kWhite); }}},
        {"icon/sound_on",
         {128,
          128,
          1,
          {},
          [](P& p) {
              // Both arcs are centred on angle 0, facing right: they span -45 to 45 and -50 to 50
              // degrees.
              Shape waves = P::Union(P::Arc(62, 64, 24, 6, -45, 90), P::Arc(62, 64, 44, 6, -50, 100));
              p.Fill(P::Union(Speaker(), waves), kWhite);
          }}},
        {"icon/sound_off",
         {128,
          128,
          1,
          {},
          [](P& p) {
              Shape x = P::Union(P::Segment(80, 46, 112, 82, 6), P::Segment(112, 46, 80, 82, 6));
              p.Fill(P::Union(Speaker(), x), kWhite);
          }}},
        {"icon/music",
         {128,
          128,
          1,
          {},
          [](P& p) {
              Shape heads = P::Union(P::Circle(40, 96, 15), P::Circle(92, 86, 15));
              // Each stem stands 13 pixels right of its head's centre, within the radius of 15,
              // and its top ends inside the slanted beam.
              Shape stems = P::Union(P::Segment(53, 96, 53, 30, 5), P::Segment(105, 86, 105, 20, 5));
              Shape beam = P::Polygon({{48, 26}, {110, 14}, {110, 34}, {48, 46}});
              p.Fill(P::Union(P::Union(heads, stems), beam), kWhite);
          }}},
        {"icon/check",
         {128,
          128,
          1,
          {},
          [](P& p) { p.Fill(P::Union(P::Segment(28, 66, 54, 92, 10), P::Segment(54, 92, 102, 38, 10)), kWhite); }}},
        {"icon/close",
         {128,
          128,
          1,
          {},
          [](P& p) { p.Fill(P::Union(P::Segment(36, 36, 92, 92, 10), P::Segment(92, 36, 36, 92, 10)), kWhite); }}},
        {"icon/plus",
         {128,
          128,
          1,
          {},
          [](P& p) { p.Fill(P::Union(P::Box(64, 64, 40, 10, 5), P::Box(64, 64, 10, 40, 5)), kWhite); }}},
        {"icon/minus", {128, 128, 1, {}, [](P& p) { p.Fill(P::Box(64, 64, 40, 10, 5), kWhite); }}},
        {"icon/coin",
         {128,
          128,
          1,
          {},
          [](P& p) { p.Fill(P::Subtract(P::Circle(64, 64, 56), P::Outline(P::Circle(64, 64, 40), 4)), kWhite); }}},
    };
    return r;
}

}  // namespace

SpriteLibrary& SpriteLibrary::Get() {
    static SpriteLibrary lib;
    return lib;
}

SpriteLibrary::SpriteLibrary() = default;

std::vector<std::string> SpriteLibrary::GeneratedNames() const {
    std::vector<std::string> out;
    for (auto& [n, r] : Recipes()) out.push_back(n);
    return out;
}

// Sprites already handed out live on through their shared pointers, but a later Find makes a new
// object for the same name.
void SpriteLibrary::Clear() {
    sprites_.clear();
    pages_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
}

SpritePtr SpriteLibrary::Find(const std::string& spriteName, std::string* error) {
    auto it = sprites_.find(spriteName);
    if (it != sprites_.end()) return it->second;
    SpritePtr s;
    // Only a lower-case .png ending with something before it means a file. The length test comes
    // first because size() - 4 would wrap around on a shorter name.
    if (spriteName.size() > 4 && spriteName.compare(spriteName.size() - 4, 4, ".png") == 0) {
        s = LoadPng(spriteName, error);
    } else {
        s = Generate(spriteName);
        if (!s && error) *error = "unknown sprite \"" + spriteName + "\" (not a generated picture nor a .png file)";
    }
    if (s) sprites_[spriteName] = s;
    return s;
}

// Fills a page in rows from left to right, each row as high as its tallest sprite plus padding.
// Sprites of 128 pixels take 130, so seven fit in a row (910) and an eighth would need 1040.
// Earlier rows and pages are not searched for room. The sprite must fit a page with its padding,
// and pixels must hold w * h * 4 bytes.
void SpriteLibrary::Pack(int w, int h, const std::vector<uint8_t>& pixels, TexturePtr& page, Rect& where) {
    if (pages_.empty() || shelfX_ + w + kPad > kPageSize) {
        shelfX_ = 0;
        shelfY_ += shelfH_;
        shelfH_ = 0;
    }
    // Tested after the width, because starting a new row moves shelfY_ down.
    if (pages_.empty() || shelfY_ + h + kPad > kPageSize) {
        auto t = std::make_shared<Texture>();
        t->width = t->height = kPageSize;
        t->pixels.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
        t->name = "ui-sprites-" + std::to_string(pages_.size());
        pages_.push_back(t);
        shelfX_ = shelfY_ = shelfH_ = 0;
    }
    page = pages_.back();
    int x0 = shelfX_ + kPad / 2, y0 = shelfY_ + kPad / 2;
    // Each sprite's edge pixels are repeated into the padding so filtering never pulls in a
    // neighbour.
    for (int y = -1; y <= h; ++y)
        for (int x = -1; x <= w; ++x) {
            int sx = std::clamp(x, 0, w - 1), sy = std::clamp(y, 0, h - 1);
            int dx = x0 + x, dy = y0 + y;
            if (dx < 0 || dy < 0 || dx >= kPageSize || dy >= kPageSize) continue;
            std::memcpy(&page->pixels[(static_cast<size_t>(dy) * kPageSize + dx) * 4],
                        &pixels[(static_cast<size_t>(sy) * w + sx) * 4], 4);
        }
    // Earlier sprites may already be using this page, so its changed pixels are marked by a new
    // revision.
    page->revision++;
    where = Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w), static_cast<float>(h));
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h + kPad);
}

SpritePtr SpriteLibrary::Generate(const std::string& spriteName) {
    auto it = Recipes().find(spriteName);
    // An unknown name gives null without a message; Find supplies the text.
    if (it == Recipes().end()) return nullptr;
    const Recipe& r = it->second;
    SpritePainter painter(r.w, r.h);
    r.paint(painter);
    auto s = std::make_shared<Sprite>();
    s->name = spriteName;
    s->pixelsPerUnit = r.ppu;
    s->border = r.border;
    Pack(r.w, r.h, painter.pixels(), s->texture, s->rect);
    return s;
}

SpritePtr SpriteLibrary::LoadPng(const std::string& spriteName, std::string* error) {
    // Refuses ".." anywhere, even within a name such as "a..b.png". Reading the first character
    // relies on Find passing only names longer than four characters.
    if (spriteName.find("..") != std::string::npos || spriteName[0] == '/') {
        if (error) *error = "sprite file \"" + spriteName + "\" must stay inside the asset folder";
        return nullptr;
    }
    std::string path = AssetPaths::Resolve(spriteName);
    int w = 0, h = 0, n = 0;
    // The final 4 asks for four channels whatever the file holds, which the w * h * 4 copy below
    // depends on; n receives the file's own channel count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = "cannot read sprite file " + path + " (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    t->name = spriteName;
    // The texture has its own copy by now, so the decoder's buffer can go.
    stbi_image_free(data);
    auto s = std::make_shared<Sprite>();
    s->name = spriteName;
    s->texture = t;
    // The sprite covers its whole texture, and pixelsPerUnit stays 1, so a 200 by 80 file measures
    // 200 by 80 units.
    s->rect = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    return s;
}

}  // namespace nr
