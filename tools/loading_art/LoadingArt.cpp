// Paints the loading overlay's background pictures (assets/ui/loading/*.png): flat-shaded,
// low-poly scenes of the game's four modes plus a plain backdrop.
//
// Built with the game (target nr_loading_art); run from the repository root:
//   scripts/build.sh release nr_loading_art && build/release/tools/nr_loading_art assets/ui/loading
//
// Everything is drawn at twice the output size and averaged down, which smooths the edges.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/math/Color.h"

namespace {

// Renders five opaque scenes and writes each as a PNG. main hands a fresh Canvas to one scene
// function at a time, then calls Save, which averages the canvas down and encodes it. A scene
// starts with a gradient that overwrites the whole canvas, then adds shapes over it, so the order
// of calls is the order of depth. Circles, rings, lines, mountains, clouds and bikes all end up in
// Canvas::Polygon, which finds the covered pixels and blends them one by one. The scenes that use
// random numbers seed their own generator with a fixed value, so running the same program again
// paints the same picture.
constexpr int kOutW = 1280;
constexpr int kOutH = 720;
// Save averages a kSs by kSs block into one output pixel, so 2 means four canvas pixels each, on a
// 2560x1440 canvas.
constexpr int kSs = 2;  // supersampling factor
constexpr int kW = kOutW * kSs;
constexpr int kH = kOutH * kSs;
constexpr float kPi = 3.14159265f;

using Rgb = nr::Color;  // the alpha channel goes unused: the pictures are opaque
// t is not clamped here, so callers keep it within 0..1. Only the three colour channels are mixed.
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Shade(Rgb c, float k) {
    return {std::clamp(c.r * k, 0.f, 1.f), std::clamp(c.g * k, 0.f, 1.f), std::clamp(c.b * k, 0.f, 1.f)};
}

struct P {
    float x, y;
};

// Coordinates are in output pixels (1280x720, y down); the canvas scales them.
class Canvas {
public:
    Canvas() : px_(static_cast<size_t>(kW) * kH, Rgb{0, 0, 0}) {}

    // Unlike the drawing methods below, this takes canvas pixels (0..2559 by 0..1439), not output
    // pixels.
    void Blend(int x, int y, Rgb c, float a) {
        if (x < 0 || y < 0 || x >= kW || y >= kH) return;
        Rgb& d = px_[static_cast<size_t>(y) * kW + x];
        d = Mix(d, c, a);
    }
    // Replaces every pixel, so it has to come before anything else in a scene. Rows above y0 get
    // the plain top colour and rows below y1 the plain bottom one; y0 and y1 must differ because
    // their distance is the divisor. With 0 and 400, canvas row 400 is output row 200, giving t =
    // 0.5.
    void VerticalGradient(float y0, float y1, Rgb top, Rgb bottom) {
        for (int y = 0; y < kH; ++y) {
            float t = std::clamp((y / float(kSs) - y0) / (y1 - y0), 0.f, 1.f);
            Rgb c = Mix(top, bottom, t);
            for (int x = 0; x < kW; ++x) px_[static_cast<size_t>(y) * kW + x] = c;
        }
    }
    // Even-odd scanline fill of a polygon.
    void Polygon(const std::vector<P>& pts, Rgb c, float alpha = 1.f) {
        if (pts.size() < 3) return;
        float minY = 1e9f, maxY = -1e9f;
        for (auto& p : pts) {
            minY = std::min(minY, p.y * kSs);
            maxY = std::max(maxY, p.y * kSs);
        }
        // Limiting the rows to the canvas lets scenes pass corners far outside the picture at no
        // cost for the hidden part.
        int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(kH - 1, int(std::ceil(maxY)));
        std::vector<float> xs;
        for (int y = y0; y <= y1; ++y) {
            // Rows are tested at the height of their pixel centres.
            float sy = y + 0.5f;
            xs.clear();
            for (size_t i = 0; i < pts.size(); ++i) {
                P a{pts[i].x * kSs, pts[i].y * kSs},
                    b{pts[(i + 1) % pts.size()].x * kSs, pts[(i + 1) % pts.size()].y * kSs};
                // An edge includes its upper end but not its lower one, so a corner where the
                // outline passes through a row is counted once and crossings come in pairs. A
                // horizontal edge fails both tests, which also keeps the division below from
                // dividing by zero.
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                    xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            // Crossings were collected in edge order, but the pairing below needs them from left
            // to right.
            std::sort(xs.begin(), xs.end());
            // The inside lies between crossings 0 and 1, then 2 and 3, and so on; the gaps between
            // pairs are left unpainted.
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                // A pixel is painted when its centre lies between the two crossings. Crossings at
                // 10.2 and 13.7 give ceil(9.7) = 10 to floor(13.2) = 13. A span that holds no
                // centre, such as 10.6 to 11.2, gives 11 to 10 and paints nothing.
                int xa = std::max(0, int(std::ceil(xs[i] - 0.5f))),
                    xb = std::min(kW - 1, int(std::floor(xs[i + 1] - 0.5f)));
                for (int x = xa; x <= xb; ++x) Blend(x, y, c, alpha);
            }
        }
    }
    void Circle(P c, float r, Rgb col, float alpha = 1.f) {
        std::vector<P> pts;
        // The number of sides grows with the radius so that big circles don't look angular: radius
        // 110 gets 165 sides, while small ones keep 24.
        int n = std::max(24, int(r * 1.5f));
        for (int i = 0; i < n; ++i)
            pts.push_back({c.x + r * std::cos(2 * kPi * i / n), c.y + r * std::sin(2 * kPi * i / n)});
        Polygon(pts, col, alpha);
    }
    // The width is centred on r: radius 170 with width 34 covers 153 to 187. The band is built
    // from separate four-sided pieces, which leaves the middle untouched.
    void Ring(P c, float r, float width, Rgb col) {
        int n = std::max(32, int(r * 1.5f));
        for (int i = 0; i < n; ++i) {
            float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
            float ro = r + width / 2, ri = r - width / 2;
            Polygon({{c.x + ro * std::cos(a0), c.y + ro * std::sin(a0)},
                     {c.x + ro * std::cos(a1), c.y + ro * std::sin(a1)},
                     {c.x + ri * std::cos(a1), c.y + ri * std::sin(a1)},
                     {c.x + ri * std::cos(a0), c.y + ri * std::sin(a0)}},
                    col);
        }
    }
    // The round caps reach half a width beyond both a and b, so joined limbs and masts have
    // rounded ends.
    void Line(P a, P b, float width, Rgb col) {
        float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        // With equal end points there is no direction to divide by, so nothing is drawn, not even
        // the caps.
        if (len <= 0) return;
        // The direction turned by a quarter and scaled to half the width; adding and subtracting
        // it gives the two long sides.
        float nx = -dy / len * width / 2, ny = dx / len * width / 2;
        Polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, col);
        Circle(a, width / 2, col);
        Circle(b, width / 2, col);
    }
    // A dark band along the bottom so the overlay's texts and bar stay readable.
    void BottomShade() {
        for (int y = 0; y < kH; ++y) {
            // t rises from 0 at row 430 to 1 at row 720, and squaring it makes the start gentle:
            // row 575 has t = 0.5 and a strength of 0.195, against nearly 0.78 at the bottom.
            // Scenes call this last because it darkens only what is already there.
            float t = std::clamp((y / float(kSs) - 430.f) / 290.f, 0.f, 1.f);
            for (int x = 0; x < kW; ++x) Blend(x, y, Rgb{0.02f, 0.02f, 0.05f}, 0.78f * t * t);
        }
    }
    bool Save(const std::string& path) const {
        std::vector<uint8_t> out(static_cast<size_t>(kOutW) * kOutH * 3);
        for (int y = 0; y < kOutH; ++y)
            for (int x = 0; x < kOutW; ++x) {
                Rgb s{0, 0, 0};
                for (int j = 0; j < kSs; ++j)
                    for (int i = 0; i < kSs; ++i) {
                        // Output pixel (3, 1) reads canvas columns 6 and 7 of rows 2 and 3.
                        const Rgb& p = px_[static_cast<size_t>(y * kSs + j) * kW + x * kSs + i];
                        s = {s.r + p.r, s.g + p.g, s.b + p.b};
                    }
                float k = 1.f / (kSs * kSs);
                uint8_t* o = &out[(static_cast<size_t>(y) * kOutW + x) * 3];
                o[0] = uint8_t(std::lround(std::clamp(s.r * k, 0.f, 1.f) * 255));
                o[1] = uint8_t(std::lround(std::clamp(s.g * k, 0.f, 1.f) * 255));
                o[2] = uint8_t(std::lround(std::clamp(s.b * k, 0.f, 1.f) * 255));
            }
        // The last argument is the bytes per row, with no padding. The writer returns 0 on
        // failure, which becomes false here.
        return stbi_write_png(path.c_str(), kOutW, kOutH, 3, out.data(), kOutW * 3) != 0;
    }

private:
    std::vector<Rgb> px_;
};

// A faceted mountain range: a jagged ridge line from left to right, each facet a triangle shaded
// a little lighter or darker so the range reads as low-poly.
void Ridge(Canvas& cv, std::mt19937& rng, float baseY, float height, int peaks, Rgb col, float bottom = kOutH) {
    std::uniform_real_distribution<float> u(0.f, 1.f);
    std::vector<P> top;
    // The ridge runs from -100 to 1380, so its ends stay outside the picture even after the
    // sideways shift of up to a fifth of a step, as long as there are at least three peaks.
    float step = (kOutW + 200.f) / peaks;
    for (int i = 0; i <= peaks; ++i) {
        float x = -100.f + i * step + (u(rng) - 0.5f) * step * 0.4f;
        // Even points are dips at 0.35 to 0.65 of the height and odd ones summits at 0.75 to 1.
        // For base 470 and height 260, dips fall between y 379 and 301 and summits between 275 and
        // 210.
        float y = baseY - height * (i % 2 == 0 ? 0.35f + 0.3f * u(rng) : 0.75f + 0.25f * u(rng));
        top.push_back({x, y});
    }
    for (size_t i = 0; i + 1 < top.size(); ++i) {
        P a = top[i], b = top[i + 1];
        // The four triangles below all meet at this point and together fill the strip from the
        // ridge line down to the bottom, without a hole.
        P mid{(a.x + b.x) / 2 + (u(rng) - 0.5f) * step * 0.2f, baseY + (bottom - baseY) * 0.1f};
        // As y grows downwards, a.y < b.y is a slope that drops to the right, and it gets the
        // darker shade.
        float lit = a.y < b.y ? 0.86f : 1.1f;  // faces turned from or towards the light
        cv.Polygon({a, b, mid}, Shade(col, lit + (u(rng) - 0.5f) * 0.08f));
        cv.Polygon({a, mid, {a.x, bottom}}, Shade(col, 0.95f));
        cv.Polygon({b, {b.x, bottom}, mid}, Shade(col, 0.9f));
        cv.Polygon({{a.x, bottom}, mid, {b.x, bottom}}, Shade(col, 0.92f));
    }
}

// A rider on a motorbike, side on, facing right, pitched by `pitch` degrees (nose up positive).
void Bike(Canvas& cv, P c, float s, float pitchDeg, Rgb body, Rgb rider, Rgb tyre) {
    // The sign is flipped because y points down: a positive angle would turn the nose towards the
    // ground.
    float a = -pitchDeg * kPi / 180.f;
    // Maps the bike's own units to the picture: s pixels per unit, turned around c. It handles
    // points only, so widths and radii below are multiplied by s separately. At zero pitch the
    // tyres touch the ground 0.56 * s below c (0.25 + 0.26 + 0.05), which helps when placing a
    // bike.
    auto T = [&](float x, float y) {
        return P{c.x + s * (x * std::cos(a) - y * std::sin(a)), c.y + s * (x * std::sin(a) + y * std::cos(a))};
    };
    P rear = T(-0.55f, 0.25f), front = T(0.6f, 0.25f);
    cv.Ring(rear, 0.26f * s, 0.1f * s, tyre);
    cv.Ring(front, 0.26f * s, 0.1f * s, tyre);
    cv.Circle(rear, 0.07f * s, Shade(body, 0.7f));
    cv.Circle(front, 0.07f * s, Shade(body, 0.7f));
    cv.Polygon({T(-0.45f, 0.05f), T(-0.05f, -0.12f), T(0.35f, -0.2f), T(0.42f, 0.02f), T(0.1f, 0.12f), T(-0.3f, 0.15f)},
               body);
    cv.Polygon({T(-0.5f, -0.02f), T(-0.1f, -0.1f), T(-0.05f, -0.02f), T(-0.45f, 0.06f)}, Shade(body, 0.6f));
    // The fork and the rear arm are drawn after the wheels and body so they show on top, ending at
    // the hubs.
    cv.Line(T(0.38f, -0.18f), front, 0.07f * s, Shade(tyre, 1.6f));
    cv.Line(T(-0.2f, 0.05f), rear, 0.07f * s, Shade(tyre, 1.6f));
    cv.Line(T(0.3f, -0.22f), T(0.4f, -0.38f), 0.05f * s, Shade(tyre, 1.8f));
    // Rider: leg, torso, arm, helmet.
    cv.Line(T(-0.2f, -0.12f), T(0.05f, 0.0f), 0.13f * s, Shade(rider, 0.75f));
    cv.Line(T(0.05f, 0.0f), T(0.0f, 0.12f), 0.11f * s, Shade(rider, 0.75f));
    cv.Line(T(-0.2f, -0.12f), T(0.05f, -0.5f), 0.17f * s, rider);
    cv.Line(T(0.05f, -0.45f), T(0.38f, -0.36f), 0.09f * s, Shade(rider, 0.85f));
    cv.Circle(T(0.12f, -0.64f), 0.14f * s, Rgb::FromHex(0xF5F5F5));
    cv.Polygon({T(0.14f, -0.66f), T(0.27f, -0.66f), T(0.25f, -0.58f), T(0.14f, -0.6f)}, Rgb::FromHex(0x1B1F2A));
}

void Clouds(Canvas& cv, std::mt19937& rng, int n, float y0, float y1, Rgb col, float alpha) {
    std::uniform_real_distribution<float> u(0.f, 1.f);
    for (int i = 0; i < n; ++i) {
        // y0 and y1 limit the centre only; the shape reaches 30 pixels above it and 14 below. A
        // centre near the side gives a cloud cut off by the edge.
        P c{u(rng) * kOutW, y0 + u(rng) * (y1 - y0)};
        float w = 60 + u(rng) * 90;
        cv.Polygon({{c.x - w, c.y + 14},
                    {c.x - w * 0.5f, c.y - 18},
                    {c.x, c.y - 30},
                    {c.x + w * 0.6f, c.y - 14},
                    {c.x + w, c.y + 14}},
                   col, alpha);
    }
}

// Career: a dawn ridge with a ramp and a rider in the air.
void Career(Canvas& cv) {
    // Clouds and ridges draw from this one generator in turn, so changing the number of clouds or
    // peaks also reshapes every ridge painted afterwards.
    std::mt19937 rng(11);
    cv.VerticalGradient(0, 520, Rgb::FromHex(0x2B3A7A), Rgb::FromHex(0xFF9E5E));
    cv.Circle({930, 330}, 80, Rgb::FromHex(0xFFE3A3));
    Clouds(cv, rng, 6, 80, 260, Rgb::FromHex(0xFFD2B0), 0.55f);
    // Ridges go from far to near. Each is filled down to the picture's bottom, so the next one,
    // with a lower base, covers its foot.
    Ridge(cv, rng, 470, 260, 7, Rgb::FromHex(0x5A4F8F));
    Ridge(cv, rng, 540, 200, 9, Rgb::FromHex(0x3E3F73));
    Ridge(cv, rng, 610, 120, 11, Rgb::FromHex(0x2C5A4A));
    cv.Polygon({{0, 600}, {kOutW, 570}, {kOutW, kOutH}, {0, kOutH}}, Rgb::FromHex(0x3F7A3A));
    // Take-off ramp and landing ramp with warning stripes.
    cv.Polygon({{150, 640}, {470, 640}, {470, 520}}, Rgb::FromHex(0xC8842E));
    cv.Polygon({{470, 640}, {470, 520}, {490, 520}, {490, 640}}, Rgb::FromHex(0x8E5A1E));
    for (int i = 0; i < 5; ++i) {
        float x = 200 + i * 55;
        // Follows the ramp's surface, which rises 120 over 320: x = 200 gives y = 621.25 and the
        // last stripe, x = 420, gives 538.75. The offsets in the line below keep the stripe just
        // under the surface and nearly parallel to it.
        float y = 640 - (x - 150) * 120.f / 320.f;
        cv.Line({x, y + 6}, {x + 22, y - 2}, 8, Rgb::FromHex(0xFFD23F));
    }
    cv.Polygon({{930, 560}, {1230, 640}, {930, 640}}, Rgb::FromHex(0xC8842E));
    Bike(cv, {690, 360}, 190, 18, Rgb::FromHex(0xE53935), Rgb::FromHex(0x1E88E5), Rgb::FromHex(0x222222));
    cv.BottomShade();
}

// Endless highway: a dusk road running into the distance with traffic.
void Highway(Canvas& cv) {
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> u(0.f, 1.f);
    cv.VerticalGradient(0, 400, Rgb::FromHex(0x1A1446), Rgb::FromHex(0xF2648C));
    cv.Circle({640, 330}, 110, Rgb::FromHex(0xFFC46B));
    // Skyline blocks on the horizon.
    for (int i = 0; i < 26; ++i) {
        // Blocks start 52 pixels apart and are 40 to 70 wide, so some overlap and others leave a
        // gap of sky.
        float x = i * 52.f - 10, w = 40 + u(rng) * 30, h = 40 + u(rng) * 150;
        cv.Polygon({{x, 400 - h}, {x + w, 400 - h}, {x + w, 400}, {x, 400}},
                   Shade(Rgb::FromHex(0x2A2150), 0.8f + u(rng) * 0.4f));
        for (int k = 0; k < 4; ++k)
            if (u(rng) < 0.6f) {
                float wy = 400 - h + 12 + k * 18;
                // Drops windows that would reach the horizon at 400. A block 40 high has rows at
                // 372 and 390; the next, at 408, is skipped.
                if (wy < 392)
                    cv.Polygon({{x + 8, wy}, {x + 16, wy}, {x + 16, wy + 8}, {x + 8, wy + 8}}, Rgb::FromHex(0xFFD98A));
            }
    }
    // Painted after the sun, whose disc reaches down to 440, so the sun appears to sink behind the
    // horizon.
    cv.Polygon({{0, 400}, {kOutW, 400}, {kOutW, kOutH}, {0, kOutH}}, Rgb::FromHex(0x2E6B45));
    P vp{640, 400};
    // The lower corners lie 1040 pixels either side of the middle, far outside the picture. The
    // edge lines and lane dashes use the same spread, so a change of road width has to be made in
    // all three.
    cv.Polygon({{620, 400}, {660, 400}, {1280 + 400, kOutH}, {-400, kOutH}}, Rgb::FromHex(0x3B3B48));
    for (float side : {-1.f, 1.f})
        cv.Polygon(
            {{640 + side * 20, 400}, {640 + side * 23, 400}, {640 + side * 1060, kOutH}, {640 + side * 1020, kOutH}},
            Rgb::FromHex(0xEDEDED));
    // Lane dashes, shorter and closer together towards the horizon.
    for (float lane : {-1.f / 3, 1.f / 3}) {
        for (int i = 0; i < 9; ++i) {
            // t is 1 at the picture's bottom and 0 at the vanishing point. Each dash starts at
            // 0.72 of the previous one's t and ends at 0.86 of its own: the first spans y 720 to
            // 675, the second about 630 to 598.
            float t0 = std::pow(0.72f, float(i)), t1 = t0 * 0.86f;
            auto at = [&](float t) { return P{vp.x + lane * 1040 * t, vp.y + (kOutH - vp.y) * t}; };
            P a = at(t0), b = at(t1);
            float w0 = 14 * t0, w1 = 14 * t1;
            cv.Polygon({{a.x - w0, a.y}, {a.x + w0, a.y}, {b.x + w1, b.y}, {b.x - w1, b.y}}, Rgb::FromHex(0xFFD23F));
        }
    }
    // Traffic cars seen from behind.
    auto Car = [&](P c, float s, Rgb col) {
        cv.Polygon(
            {{c.x - 60 * s, c.y}, {c.x + 60 * s, c.y}, {c.x + 56 * s, c.y - 40 * s}, {c.x - 56 * s, c.y - 40 * s}},
            col);
        cv.Polygon({{c.x - 42 * s, c.y - 40 * s},
                    {c.x + 42 * s, c.y - 40 * s},
                    {c.x + 32 * s, c.y - 72 * s},
                    {c.x - 32 * s, c.y - 72 * s}},
                   Shade(col, 0.8f));
        cv.Polygon({{c.x - 34 * s, c.y - 44 * s},
                    {c.x + 34 * s, c.y - 44 * s},
                    {c.x + 27 * s, c.y - 66 * s},
                    {c.x - 27 * s, c.y - 66 * s}},
                   Rgb::FromHex(0x9BD3F2));
        cv.Polygon({{c.x - 56 * s, c.y - 30 * s},
                    {c.x - 38 * s, c.y - 30 * s},
                    {c.x - 38 * s, c.y - 20 * s},
                    {c.x - 56 * s, c.y - 20 * s}},
                   Rgb::FromHex(0xFF3030));
        cv.Polygon({{c.x + 38 * s, c.y - 30 * s},
                    {c.x + 56 * s, c.y - 30 * s},
                    {c.x + 56 * s, c.y - 20 * s},
                    {c.x + 38 * s, c.y - 20 * s}},
                   Rgb::FromHex(0xFF3030));
        cv.Polygon(
            {{c.x - 58 * s, c.y}, {c.x - 36 * s, c.y}, {c.x - 36 * s, c.y + 10 * s}, {c.x - 58 * s, c.y + 10 * s}},
            Rgb::FromHex(0x151515));
        cv.Polygon(
            {{c.x + 36 * s, c.y}, {c.x + 58 * s, c.y}, {c.x + 58 * s, c.y + 10 * s}, {c.x + 36 * s, c.y + 10 * s}},
            Rgb::FromHex(0x151515));
    };
    // Scale has to grow with y to keep the perspective: 0.6 at y 440, 0.9 at 470 and 1.5 at 560.
    Car({560, 470}, 0.9f, Rgb::FromHex(0x2E86DE));
    Car({760, 440}, 0.6f, Rgb::FromHex(0xF6B93B));
    Car({420, 560}, 1.5f, Rgb::FromHex(0xE55039));
    Bike(cv, {900, 560}, 150, 4, Rgb::FromHex(0x22C55E), Rgb::FromHex(0x111827), Rgb::FromHex(0x1B1B1B));
    cv.BottomShade();
}

// Fun mode: bright stunt course with a loop on green hills.
void FunMode(Canvas& cv) {
    std::mt19937 rng(37);
    cv.VerticalGradient(0, 560, Rgb::FromHex(0x3EA8F0), Rgb::FromHex(0xBFE9FF));
    Clouds(cv, rng, 8, 60, 300, Rgb::FromHex(0xFFFFFF), 0.9f);
    Ridge(cv, rng, 560, 160, 8, Rgb::FromHex(0x6CC06A));
    Ridge(cv, rng, 620, 90, 10, Rgb::FromHex(0x4FA54D));
    cv.Polygon({{0, 620}, {kOutW, 620}, {kOutW, kOutH}, {0, kOutH}}, Rgb::FromHex(0x3D8B3D));
    cv.Ring({860, 430}, 170, 34, Rgb::FromHex(0xFF7A1A));
    // Same radius but narrower, so it forms a light line from 166 to 174 in the middle of the
    // orange band.
    cv.Ring({860, 430}, 170, 8, Rgb::FromHex(0xFFE08A));
    // Covers the lowest part of the loop, which reaches y 617, so the loop seems to stand in its
    // base.
    cv.Polygon({{700, 600}, {1020, 600}, {1020, 630}, {700, 630}}, Rgb::FromHex(0xB35E12));
    cv.Polygon({{80, 630}, {380, 630}, {380, 520}}, Rgb::FromHex(0x8E44AD));
    for (int i = 0; i < 6; ++i)
        cv.Circle({470.f + i * 40, 380.f - std::sin(i * 0.6f) * 60}, 13, Rgb::FromHex(0xFFD700));
    Bike(cv, {300, 400}, 170, 28, Rgb::FromHex(0xFFC107), Rgb::FromHex(0xD81B60), Rgb::FromHex(0x222222));
    cv.BottomShade();
}

// Race: a night track with the finish gantry.
void Race(Canvas& cv) {
    std::mt19937 rng(53);
    std::uniform_real_distribution<float> u(0.f, 1.f);
    cv.VerticalGradient(0, 560, Rgb::FromHex(0x060B26), Rgb::FromHex(0x1F3B73));
    for (int i = 0; i < 120; ++i)
        cv.Circle({u(rng) * kOutW, u(rng) * 380}, 1 + u(rng) * 1.6f, Rgb::FromHex(0xFFFFFF), 0.5f + u(rng) * 0.5f);
    cv.Circle({1080, 140}, 60, Rgb::FromHex(0xF4F1D0));
    // A disc in the sky's colour hides part of the moon and leaves a crescent on its left. The
    // colour is the gradient's value at the disc's centre, 125 of 560, so it must change along
    // with the gradient above.
    cv.Circle({1105, 125}, 56, Mix(Rgb::FromHex(0x060B26), Rgb::FromHex(0x1F3B73), 125.f / 560.f));
    Ridge(cv, rng, 560, 170, 8, Rgb::FromHex(0x1B2A4F));
    cv.Polygon({{0, 560}, {kOutW, 560}, {kOutW, kOutH}, {0, kOutH}}, Rgb::FromHex(0x20331F));
    cv.Polygon({{0, 600}, {kOutW, 590}, {kOutW, 680}, {0, 690}}, Rgb::FromHex(0x3A3A44));
    // Finish gantry with a chequered banner.
    cv.Line({820, 590}, {820, 330}, 16, Rgb::FromHex(0xB0B7C3));
    cv.Line({1180, 590}, {1180, 330}, 16, Rgb::FromHex(0xB0B7C3));
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 12; ++i) {
            // Twelve squares of 29.3 make 351.6, which carries the banner from the left post's
            // inner edge to the right post.
            float x = 828 + i * 29.3f, y = 330 + r * 28;
            cv.Polygon({{x, y}, {x + 29.3f, y}, {x + 29.3f, y + 28}, {x, y + 28}},
                       (i + r) % 2 ? Rgb::FromHex(0x111111) : Rgb::FromHex(0xF5F5F5));
        }
    // The chequered finish line across the track, two rows of squares.
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 6; ++i) {
            // Each step goes 15 down and 4 left, the same lean as a square's sides, so the squares
            // join into one slanted line.
            float y = 596 + i * 15.f, x = 990 + r * 16.f - i * 4.f;
            cv.Polygon({{x, y}, {x + 16, y}, {x + 12, y + 15}, {x - 4, y + 15}},
                       (i + r) % 2 ? Rgb::FromHex(0x111111) : Rgb::FromHex(0xEEEEEE));
        }
    // Floodlight masts and the glow they throw on the track.
    for (float mx : {140.f, 1240.f}) {
        cv.Line({mx, 590}, {mx, 150}, 10, Rgb::FromHex(0x5B6478));
        cv.Polygon({{mx - 34, 130}, {mx + 34, 130}, {mx + 34, 152}, {mx - 34, 152}}, Rgb::FromHex(0xFFF4C2));
    }
    // The upper corners match the lamps, 34 pixels either side of the masts at 140 and 1240.
    // Painting the beams after the track tints it, and doing so before the bikes leaves those
    // untinted.
    cv.Polygon({{106, 152}, {174, 152}, {560, 690}, {-200, 690}}, Rgb::FromHex(0xFFF4C2), 0.07f);
    cv.Polygon({{1206, 152}, {1274, 152}, {1480, 690}, {760, 690}}, Rgb::FromHex(0xFFF4C2), 0.07f);
    Bike(cv, {560, 560}, 150, 8, Rgb::FromHex(0x1E88E5), Rgb::FromHex(0xF4511E), Rgb::FromHex(0x202020));
    Bike(cv, {250, 578}, 130, 4, Rgb::FromHex(0x8E24AA), Rgb::FromHex(0x43A047), Rgb::FromHex(0x202020));
    cv.BottomShade();
}

// The plain backdrop: the image's picture before the first draw.
void Plain(Canvas& cv) {
    cv.VerticalGradient(0, kOutH, Rgb::FromHex(0x16213E), Rgb::FromHex(0x0B0F1E));
    // Stripes lean 420 pixels to the left on their way down, so the loop must run well past the
    // right edge: the one starting at x = 1680 reaches the bottom at 1260, still in view.
    for (int i = -8; i < 30; ++i) {
        float x = i * 70.f;
        cv.Polygon({{x, 0}, {x + 26, 0}, {x + 26 - 420, kOutH}, {x - 420, kOutH}}, Rgb::FromHex(0xFF7A1A), 0.07f);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "assets/ui/loading";
    struct Job {
        const char* file;
        std::function<void(Canvas&)> paint;
    };
    const Job jobs[] = {{"career.png", Career},
                        {"highway.png", Highway},
                        {"funmode.png", FunMode},
                        {"race.png", Race},
                        {"plain.png", Plain}};
    int failures = 0;
    for (const Job& j : jobs) {
        // A new canvas for each job keeps one scene's pixels out of the next.
        Canvas cv;
        j.paint(cv);
        std::string path = dir + "/" + j.file;
        // A failed write is reported and counted, but the other pictures are still attempted; one
        // failure is enough for exit code 1. The folder has to exist, as nothing here creates it.
        if (!cv.Save(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
        } else {
            std::printf("wrote %s\n", path.c_str());
        }
    }
    return failures ? 1 : 0;
}
