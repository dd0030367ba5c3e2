#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/Math.h"

namespace nr {

// Paints the game's own UI pictures in code: shapes are signed distance functions (pixels,
// negative inside), so every edge gets one pixel of anti-aliasing at any size.
class SpritePainter {
public:
    using Shape = std::function<float(float x, float y)>;

    SpritePainter(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA8, rows top to bottom, straight alpha.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Paints a shape over what is there; `softness` widens the edge (pixels) for shadows.
    void Fill(const Shape& shape, const Color& color, float softness = 1.0f);

    // Shapes, in pixel coordinates with y down.
    static Shape Circle(float cx, float cy, float r);
    static Shape Box(float cx, float cy, float halfW, float halfH, float radius = 0);
    static Shape Segment(float ax, float ay, float bx, float by, float halfWidth);
    static Shape Polygon(std::vector<Vector2> points);
    // A ring of the given half width around a shape's edge.
    static Shape Outline(Shape s, float halfWidth);
    static Shape Union(Shape a, Shape b);
    static Shape Subtract(Shape a, Shape b);
    static Shape Intersect(Shape a, Shape b);
    // A regular star with `points` tips.
    static Shape Star(float cx, float cy, float outer, float inner, int points);
    // An arc of a ring: centre, radius, half width, start angle and sweep (degrees, clockwise on
    // screen from the +x axis), with round ends.
    static Shape Arc(float cx, float cy, float r, float halfWidth, float startDeg, float sweepDeg);

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace nr
