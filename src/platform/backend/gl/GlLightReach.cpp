#include "platform/backend/gl/GlLightReach.h"

#include <algorithm>
#include <cmath>

namespace nr {

Bounds BatchBounds(const SceneView::MeshBatch& b) {
    Bounds r = b.mesh->bounds.Transformed(b.instances[0]);
    for (size_t i = 1; i < b.instances.size(); ++i) r.Encapsulate(b.mesh->bounds.Transformed(b.instances[i]));
    return r;
}

// A spot's lit region is a cone capped by its range; a sphere about the cone's middle holds it
// more tightly than its range.
void LightSphere(const SceneView::Light& l, Vector3* centre, float* radius) {
    *centre = l.position;
    *radius = l.range;
    if (l.kind != SceneView::LightKind::Spot) return;
    float k = std::sqrt(std::max(0.25f, 1.25f - std::cos(0.5f * l.spotAngle * Mathf::Deg2Rad)));
    if (k >= 1) return;
    *centre = l.position + l.direction.Normalized() * (l.range * 0.5f);
    *radius = l.range * k;
}

bool Reaches(const SceneView::Light& l, const Bounds& b) {
    if (l.kind == SceneView::LightKind::Directional) return true;
    Vector3 p;
    float r;
    LightSphere(l, &p, &r);
    Vector3 c = Vector3::Min(Vector3::Max(p, b.min()), b.max());
    return (c - p).SqrMagnitude() <= r * r;
}

PixelBox ScreenBox(const Bounds& box, const Matrix4x4& viewProj, const PixelBox& view) {
    float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
    for (int i = 0; i < 8; ++i) {
        Vector3 e = box.extents;
        Vector3 p = box.center + Vector3{i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z};
        Vector4 c = viewProj * Vector4{p.x, p.y, p.z, 1};
        if (c.w <= 1e-3f) return view;
        x0 = std::min(x0, c.x / c.w), x1 = std::max(x1, c.x / c.w);
        y0 = std::min(y0, c.y / c.w), y1 = std::max(y1, c.y / c.w);
    }
    auto px = [](float ndc, int lo, int span) {
        return lo + static_cast<int>(std::clamp(ndc * 0.5f + 0.5f, 0.0f, 1.0f) * static_cast<float>(span));
    };
    int w = view.x1 - view.x0, h = view.y1 - view.y0;
    // A pixel either side for rounding.
    PixelBox b{px(x0, view.x0, w) - 1, px(y0, view.y0, h) - 1, px(x1, view.x0, w) + 1, px(y1, view.y0, h) + 1};
    return b.Intersect(view);
}

PixelBox LightBox(const SceneView::Light& l, const Matrix4x4& viewProj, const PixelBox& view) {
    if (l.kind == SceneView::LightKind::Directional) return view;
    Vector3 c;
    float r;
    LightSphere(l, &c, &r);
    return ScreenBox(Bounds(c, Vector3{2 * r, 2 * r, 2 * r}), viewProj, view);
}

}  // namespace nr
