/*
 * Paints anti-aliased shapes into an RGBA8 buffer by evaluating a signed distance function at each
 * pixel centre. The factory functions return closures that own copies of their parameters, so
 * shapes can be nested through Union, Subtract, Intersect and Outline and outlive the call that
 * made them. Nothing is drawn until Fill runs a shape, and every Fill blends over the earlier
 * ones, so call order decides what ends up on top.
 */
#include "platform/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace nr {

SpritePainter::SpritePainter(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

void SpritePainter::Fill(const Shape& shape, const Color& color, float softness) {
    // The floor keeps a softness of 0 from dividing by zero below.
    float soft = std::max(softness, 0.01f);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float d = shape(x + 0.5f, y + 0.5f);
            // Coverage falls linearly across a band `soft` pixels wide, centred on the edge: with
            // soft 1, d = -0.5 gives 1, d = 0 gives 0.5 and d = 0.5 gives 0.
            float cover = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
            if (cover <= 0) continue;
            uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
            float sa = color.a * cover;
            float da = p[3] / 255.0f;
            // Source-over with straight alpha: colours are weighted by their alpha, then divided
            // by the resulting alpha. White at 0.5 over opaque black gives oa = 1 and oc = 0.5,
            // stored as 128.
            float oa = sa + da * (1 - sa);
            float src[3] = {color.r, color.g, color.b};
            for (int c = 0; c < 3; ++c) {
                float dc = p[c] / 255.0f;
                float oc = oa > 0 ? (src[c] * sa + dc * da * (1 - sa)) / oa : 0;
                p[c] = static_cast<uint8_t>(std::lround(std::clamp(oc, 0.0f, 1.0f) * 255));
            }
            p[3] = static_cast<uint8_t>(std::lround(std::clamp(oa, 0.0f, 1.0f) * 255));
        }
}

SpritePainter::Shape SpritePainter::Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

SpritePainter::Shape SpritePainter::Box(float cx, float cy, float halfW, float halfH, float radius) {
    return [=](float x, float y) {
        // The radius is capped at the shorter half side, so an oversized one gives a pill: half
        // sizes 10 and 4 with radius 99 use 4.
        float rr = std::min({radius, halfW, halfH});
        float qx = std::fabs(x - cx) - (halfW - rr);
        float qy = std::fabs(y - cy) - (halfH - rr);
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        float inside = std::min(std::max(qx, qy), 0.0f);
        return outside + inside - rr;
    };
}

SpritePainter::Shape SpritePainter::Segment(float ax, float ay, float bx, float by, float halfWidth) {
    return [=](float x, float y) {
        float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        float len2 = dx * dx + dy * dy;
        // Clamping to the end points is what rounds the ends; a segment of zero length becomes a
        // disc.
        float h = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - dx * h, py - dy * h) - halfWidth;
    };
}

SpritePainter::Shape SpritePainter::Polygon(std::vector<Vector2> pts) {
    return [pts = std::move(pts)](float x, float y) {
        // Distance to the nearest edge, negative inside by the even-odd rule.
        float best = 1e30f;
        bool inside = false;
        size_t n = pts.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            Vector2 a = pts[j], b = pts[i];
            float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
            float len2 = ex * ex + ey * ey;
            float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, std::hypot(wx - ex * h, wy - ey * h));
            // Each edge crossed by a ray towards -x or +x flips the state. A horizontal edge fails
            // the first test, so ey is never 0 in the division.
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
        }
        return inside ? -best : best;
    };
}

SpritePainter::Shape SpritePainter::Outline(Shape s, float halfWidth) {
    // The band straddles the edge, reaching halfWidth to either side of it.
    return [=](float x, float y) { return std::fabs(s(x, y)) - halfWidth; };
}

SpritePainter::Shape SpritePainter::Union(Shape a, Shape b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

SpritePainter::Shape SpritePainter::Subtract(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

SpritePainter::Shape SpritePainter::Intersect(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

SpritePainter::Shape SpritePainter::Star(float cx, float cy, float outer, float inner, int points) {
    std::vector<Vector2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        // Tips and notches alternate every 180 / points degrees, 36 for five points. Starting at
        // -90 puts the first tip at the top, since y points down.
        float a = (-90.0f + 180.0f * i / points) * Mathf::Deg2Rad;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Polygon(std::move(pts));
}

SpritePainter::Shape SpritePainter::Arc(float cx, float cy, float r, float halfWidth, float startDeg, float sweepDeg) {
    float a0 = startDeg * Mathf::Deg2Rad;
    float a1 = (startDeg + sweepDeg) * Mathf::Deg2Rad;
    float e0x = cx + r * std::cos(a0), e0y = cy + r * std::sin(a0);
    float e1x = cx + r * std::cos(a1), e1y = cy + r * std::sin(a1);
    return [=](float x, float y) {
        float ang = std::atan2(y - cy, x - cx) * Mathf::Rad2Deg;
        // Wraps the angle past the start into 0..360; adding 720 keeps the sum non-negative for
        // starts up to 540. With start 90 and sweep 120, an angle of -170 gives 460, then 100,
        // which is on the arc.
        float rel = std::fmod(ang - startDeg + 720.0f, 360.0f);
        if (rel <= sweepDeg) return std::fabs(std::hypot(x - cx, y - cy) - r) - halfWidth;
        float d0 = std::hypot(x - e0x, y - e0y), d1 = std::hypot(x - e1x, y - e1y);
        return std::min(d0, d1) - halfWidth;
    };
}

}  // namespace nr
