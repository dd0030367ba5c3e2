#include "platform/anim/BlendTree.h"

#include <algorithm>

namespace nr {

void BlendTree::ComputeWeights(float x, float y, std::vector<float>& out) const {
    size_t n = children.size();
    out.assign(n, 0.0f);
    if (n == 0) return;
    if (n == 1) {
        out[0] = 1.0f;
        return;
    }
    if (type == Type::Simple1D) {
        // Thresholds are sorted when the tree is read.
        if (x <= children.front().threshold) {
            out.front() = 1.0f;
            return;
        }
        if (x >= children.back().threshold) {
            out.back() = 1.0f;
            return;
        }
        for (size_t i = 0; i + 1 < n; ++i) {
            float a = children[i].threshold, b = children[i + 1].threshold;
            if (x >= a && x <= b) {
                float t = b > a ? (x - a) / (b - a) : 0.0f;
                out[i] = 1.0f - t;
                out[i + 1] = t;
                return;
            }
        }
        return;
    }
    // Gradient band interpolation: each child's weight is the smallest of its influences
    // against every other child, measured along the line between the two.
    Vector2 p(x, y);
    float sum = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        Vector2 pi = children[i].position;
        float w = 1.0f;
        for (size_t j = 0; j < n && w > 0.0f; ++j) {
            if (i == j) continue;
            Vector2 d = children[j].position - pi;
            float len2 = d.x * d.x + d.y * d.y;
            if (len2 <= 0.0f) continue;
            Vector2 q = p - pi;
            float h = 1.0f - (q.x * d.x + q.y * d.y) / len2;
            w = std::min(w, std::clamp(h, 0.0f, 1.0f));
        }
        out[i] = w;
        sum += w;
    }
    if (sum > 0.0f) {
        for (float& w : out) w /= sum;
    } else {
        // Outside every band (cannot happen for a point set with a nearest child): the nearest.
        size_t best = 0;
        float bestD = 1e30f;
        for (size_t i = 0; i < n; ++i) {
            Vector2 q = p - children[i].position;
            float d = q.x * q.x + q.y * q.y;
            if (d < bestD) bestD = d, best = i;
        }
        out[best] = 1.0f;
    }
}

}  // namespace nr
