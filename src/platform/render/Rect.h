#pragma once
#include "platform/math/Vector2.h"

namespace nr {

// An axis-aligned rectangle: x, y of its minimum corner, width and height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;

    // The smallest rectangle holding the four corners (of a turned or scaled rectangle).
    static constexpr Rect Around(const Vector2 (&c)[4]) {
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (int i = 1; i < 4; ++i) {
            x0 = c[i].x < x0 ? c[i].x : x0;
            x1 = c[i].x > x1 ? c[i].x : x1;
            y0 = c[i].y < y0 ? c[i].y : y0;
            y1 = c[i].y > y1 ? c[i].y : y1;
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
};

}  // namespace nr
