// Paints the six profile pictures (assets/ui/avatars/1.png .. 6.png): a rider's helmet in
// three-quarter view on a round coloured badge, each with its own colours and stripe.
//
// Built with the game (target nr_avatar_art); run from the repository root:
//   scripts/build.sh release nr_avatar_art && build/release/tools/nr_avatar_art assets/ui/avatars
//
// Shapes are signed distances in pixels, drawn at 4x and averaged down for smooth edges.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/math/Color.h"

namespace {

// Paints six 256x256 pictures with transparent corners from shapes held as functions, which give a
// value of zero or less for points they cover. Small builders create shapes, and And, Minus and
// Rotated wrap them into new ones. Paint stacks these from the badge up to the highlight, calling
// Canvas::Fill, which tests every subpixel and lays the colour over what is there. main repeats
// this for each Look with a new Canvas, and Save averages the subpixels and writes the file.
constexpr int kOut = 256;
constexpr int kSs = 4;
constexpr int kN = kOut * kSs;

using Rgba = nr::Color;

using Shape = std::function<float(float, float)>;  // < 0 inside, coordinates 0..256

Shape Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
Shape Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        // Exact on the outline but only approximate elsewhere, which is enough because Fill looks
        // at the sign alone.
        return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
    };
}
// hw and hh are half sizes that already include the rounding r, so r must not exceed either.
// Box(176, 190, 22, 6, 3) covers x 154 to 198 and y 184 to 196.
Shape Box(float cx, float cy, float hw, float hh, float r) {
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
        return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
    };
}
Shape And(Shape a, Shape b) {
    // The larger value is at most 0 only where both shapes cover the point. The shapes are
    // captured by value, so the result stays valid after the arguments are gone.
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Shape Minus(Shape a, Shape b) {
    // Negating b swaps its inside and outside, so this keeps the part of a that lies outside b.
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Shape Rotated(Shape s, float cx, float cy, float deg) {
    float c = std::cos(deg * 3.14159265f / 180), sn = std::sin(deg * 3.14159265f / 180);
    return [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        // Turns the point back instead of turning the shape forward. With y down, a positive angle
        // looks clockwise, so the stripes at -18 lean left at the top.
        return s(cx + dx * c + dy * sn, cy - dx * sn + dy * c);
    };
}

class Canvas {
public:
    Canvas() : px_(static_cast<size_t>(kN) * kN, Rgba{0, 0, 0, 0}) {}
    void Fill(const Shape& s, Rgba c) {
        for (int y = 0; y < kN; ++y)
            for (int x = 0; x < kN; ++x) {
                float fx = (x + 0.5f) / kSs, fy = (y + 0.5f) / kSs;
                if (s(fx, fy) > 0) continue;
                Rgba& d = px_[static_cast<size_t>(y) * kN + x];
                // Normal layering of a see-through colour over another. Stored colours are not
                // multiplied by alpha, hence the division by a below; the check before it avoids 0
                // / 0 when both layers are fully transparent.
                float a = c.a + d.a * (1 - c.a);
                if (a <= 0) continue;
                d = {(c.r * c.a + d.r * d.a * (1 - c.a)) / a, (c.g * c.a + d.g * d.a * (1 - c.a)) / a,
                     (c.b * c.a + d.b * d.a * (1 - c.a)) / a, a};
            }
    }
    bool Save(const std::string& path) const {
        std::vector<uint8_t> out(static_cast<size_t>(kOut) * kOut * 4);
        for (int y = 0; y < kOut; ++y)
            for (int x = 0; x < kOut; ++x) {
                float acc[4] = {0, 0, 0, 0};
                for (int j = 0; j < kSs; ++j)
                    for (int i = 0; i < kSs; ++i) {
                        const Rgba& p = px_[static_cast<size_t>(y * kSs + j) * kN + x * kSs + i];
                        // Weighting by alpha keeps empty subpixels, stored as black, from
                        // darkening the badge's rim. A block with 8 white and 8 empty subpixels
                        // comes out white with alpha 128.
                        acc[0] += p.r * p.a;
                        acc[1] += p.g * p.a;
                        acc[2] += p.b * p.a;
                        acc[3] += p.a;
                    }
                float a = acc[3] / (kSs * kSs);
                uint8_t* o = &out[(static_cast<size_t>(y) * kOut + x) * 4];
                for (int k = 0; k < 3; ++k)
                    o[k] = static_cast<uint8_t>(std::clamp(acc[3] > 0 ? acc[k] / acc[3] : 0.f, 0.f, 1.f) * 255 + 0.5f);
                o[3] = static_cast<uint8_t>(std::clamp(a, 0.f, 1.f) * 255 + 0.5f);
            }
        return stbi_write_png(path.c_str(), kOut, kOut, 4, out.data(), kOut * 4) != 0;
    }

private:
    std::vector<Rgba> px_;
};

struct Look {
    uint32_t badge, helmet, stripe, visor;
    int pattern;  // 0 centre stripe, 1 twin stripes, 2 flame band, 3 star, 4 chequer band, 5 bolt
};

void Paint(Canvas& c, const Look& l) {
    c.Fill(Circle(128, 128, 126), Rgba::FromHex(0xFFFFFF));
    // Eight pixels smaller in radius than the white disc beneath, which leaves a white rim.
    c.Fill(Circle(128, 128, 118), Rgba::FromHex(l.badge));
    // Light from the top left.
    c.Fill(And(Circle(128, 128, 118), Circle(80, 60, 120)), Rgba::FromHex(0xFFFFFF, 0.12f));
    Shape shell = Ellipse(132, 124, 78, 84);
    Shape chin = Box(150, 186, 56, 26, 22);
    // The smaller value is at most 0 where either shape covers the point, so shell and chin become
    // one outline.
    Shape helmet = [=](float x, float y) { return std::min(shell(x, y), chin(x, y)); };
    // Sampling at (x - 5, y - 7) moves the outline 5 right and 7 down. It is painted before the
    // helmet, so only the part sticking out remains visible.
    c.Fill([=](float x, float y) { return helmet(x - 5, y - 7); }, Rgba::FromHex(0x000000, 0.28f));  // shadow
    c.Fill(helmet, Rgba::FromHex(l.helmet));
    // A pattern outside 0..5 matches no case and leaves the helmet plain. Each case is cut to the
    // helmet with And, so bars can be longer than it.
    switch (l.pattern) {
        case 0:
            c.Fill(And(helmet, Rotated(Box(118, 110, 14, 120, 4), 118, 110, -18)), Rgba::FromHex(l.stripe));
            break;
        case 1:
            c.Fill(And(helmet, Rotated(Box(96, 110, 8, 120, 3), 96, 110, -18)), Rgba::FromHex(l.stripe));
            c.Fill(And(helmet, Rotated(Box(126, 110, 8, 120, 3), 126, 110, -18)), Rgba::FromHex(l.stripe));
            break;
        case 2:
            for (int i = 0; i < 4; ++i)
                c.Fill(And(helmet, Rotated(Ellipse(70 + i * 24, 170, 12, 40), 70 + i * 24, 170, 30)),
                       Rgba::FromHex(l.stripe));
            break;
        case 3: {
            Shape star = [](float x, float y) {
                float dx = x - 92, dy = y - 92, a = std::atan2(dy, dx), r = std::hypot(dx, dy);
                // k is the position within one fifth of a turn, and adding 2.5 pi keeps the angle
                // positive for fmod. The edge is 28 from the centre at k = 0 or 1 and 14 at k =
                // 0.5, giving five points with one straight up.
                float k = std::fmod(a + 3.14159265f * 2.5f, 2 * 3.14159265f / 5) / (2 * 3.14159265f / 5);
                float edge = 14 + 14 * std::fabs(k - 0.5f) * 2;
                return r - edge;
            };
            c.Fill(And(helmet, star), Rgba::FromHex(l.stripe));
            break;
        }
        case 4:
            for (int i = 0; i < 8; ++i)
                for (int j = 0; j < 2; ++j)
                    if ((i + j) % 2 == 0)
                        c.Fill(And(helmet, Box(60 + i * 16, 150 + j * 16, 8, 8, 0)), Rgba::FromHex(l.stripe));
            break;
        case 5: {
            Shape bolt = [](float x, float y) {
                // A zig-zag bolt as three slanted bars.
                auto bar = [&](float cx, float cy, float deg) {
                    float co = std::cos(deg * 3.14159265f / 180), si = std::sin(deg * 3.14159265f / 180);
                    // u runs along the bar and v across it, so each bar is 52 long and 14 thick.
                    float dx = x - cx, dy = y - cy, u = dx * co + dy * si, v = -dx * si + dy * co;
                    return std::max(std::fabs(u) - 26, std::fabs(v) - 7);
                };
                return std::min({bar(84, 84, 60), bar(100, 112, 0), bar(116, 140, 60)});
            };
            c.Fill(And(helmet, bolt), Rgba::FromHex(l.stripe));
            break;
        }
    }
    // Visor: a dark glass window with a shine, on the side the helmet faces.
    Shape visor = Minus(Box(168, 128, 46, 30, 26), Circle(110, 200, 40));
    c.Fill(visor, Rgba::FromHex(0x10131F));
    // The tint covers 85 percent, so a little of the dark glass painted first shows through.
    c.Fill(And(visor, Box(168, 128, 46, 30, 26)), Rgba::FromHex(l.visor, 0.85f));
    c.Fill(And(visor, Rotated(Box(168, 112, 40, 5, 4), 168, 112, -8)), Rgba::FromHex(0xFFFFFF, 0.55f));
    // Chin vent.
    c.Fill(Box(176, 190, 22, 6, 3), Rgba::FromHex(0x000000, 0.35f));
    c.Fill(Box(176, 204, 18, 5, 3), Rgba::FromHex(0x000000, 0.35f));
    // Rim highlight along the top of the shell.
    c.Fill(And(helmet, Minus(Ellipse(128, 112, 70, 74), Ellipse(134, 120, 70, 76))), Rgba::FromHex(0xFFFFFF, 0.35f));
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "assets/ui/avatars";
    const Look looks[] = {
        {0xFF7A1A, 0xF4F4F4, 0xE53935, 0xFFB347, 0}, {0x1E88E5, 0x222A44, 0x29D0FF, 0x4FC3F7, 1},
        {0x2DBE60, 0xFFC928, 0x1B1B1B, 0x7CF0A0, 2}, {0x8E44CC, 0xE53935, 0xFFFFFF, 0xD1A3FF, 3},
        {0xE53935, 0x1B1B1B, 0xFFC928, 0xFF8A80, 4}, {0x12A89A, 0xFFFFFF, 0x1E88E5, 0x80FFE8, 5},
    };
    for (int i = 0; i < 6; ++i) {
        Canvas c;
        Paint(c, looks[i]);
        std::string path = dir + "/" + std::to_string(i + 1) + ".png";
        // Stops at the first failure, unlike a run that succeeds to the end; pictures already
        // written stay in place.
        if (!c.Save(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    return 0;
}
