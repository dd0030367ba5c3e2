/*
 * Estimates on the CPU what lights touch and where things land in the window. The light tests
 * share one bounding sphere, which Reaches compares with a world box and LightBox projects through
 * ScreenBox. CoveredRows works the other way: it projects single faces, clips them in depth and
 * counts just the rows they surely fill. Doubtful cases fall on the side of drawing more: a wide
 * spot keeps its larger sphere, a box near the eye takes the whole view, and a face that can't be
 * projected hides nothing.
 */
#include "platform/backend/gl/GlLightReach.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace nr {

// Starts from the first instance rather than an empty box, so the batch needs a mesh and at least
// one instance.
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
    // The sphere's centre sits half the range along the axis. By the law of cosines the cone's rim
    // lies sqrt(1.25 - cos(half angle)) ranges from it and the apex 0.5, hence the 0.25 floor
    // under the root. A 60 degree spot gives sqrt(1.25 - 0.866) = 0.62 of the range.
    float k = std::sqrt(std::max(0.25f, 1.25f - std::cos(0.5f * l.spotAngle * Mathf::Deg2Rad)));
    // From about 151 degrees the shifted sphere is no smaller, so the one about the light stays.
    if (k >= 1) return;
    *centre = l.position + l.direction.Normalized() * (l.range * 0.5f);
    *radius = l.range * k;
}

bool Reaches(const SceneView::Light& l, const Bounds& b) {
    if (l.kind == SceneView::LightKind::Directional) return true;
    Vector3 p;
    float r;
    LightSphere(l, &p, &r);
    // The box's nearest point to the sphere's centre; a centre inside the box is its own nearest
    // point, at distance 0.
    Vector3 c = Vector3::Min(Vector3::Max(p, b.min()), b.max());
    return (c - p).SqrMagnitude() <= r * r;
}

PixelBox ScreenBox(const Bounds& box, const Matrix4x4& viewProj, const PixelBox& view) {
    float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
    for (int i = 0; i < 8; ++i) {
        Vector3 e = box.extents;
        Vector3 p = box.center + Vector3{i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z};
        Vector4 c = viewProj * Vector4{p.x, p.y, p.z, 1};
        // A corner at or behind the eye has no usable projection: dividing by its w would flip or
        // blow up the result, so the whole view is returned.
        if (c.w <= 1e-3f) return view;
        x0 = std::min(x0, c.x / c.w), x1 = std::max(x1, c.x / c.w);
        y0 = std::min(y0, c.y / c.w), y1 = std::max(y1, c.y / c.w);
    }
    auto px = [](float ndc, int lo, int span) {
        // Maps -1..1 to lo..lo + span, clamped first so that far off-screen values can't overflow
        // the int: -0.5 in an 800 pixel view starting at 0 gives 200.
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

namespace {

// Keeps the part of a convex clip-space polygon where sign * z <= w (sign 1: the far plane,
// -1: the near one).
int ClipDepth(const Vector4* in, int n, float sign, Vector4* out) {
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const Vector4 &a = in[i], &b = in[(i + 1) % n];
        float da = a.w - sign * a.z, db = b.w - sign * b.z;
        if (da >= 0) out[k++] = a;
        // The edge crosses the plane where this distance falls to 0: da = 3 and db = -1 cut it at
        // t = 0.75. A convex polygon gains at most one corner per plane, so a quad has at most 5
        // after the first clip and 6 after the second, within the caller's arrays.
        if ((da >= 0) != (db >= 0)) {
            float t = da / (da - db);
            out[k++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        }
    }
    return k;
}

// The rows of `view` a convex window-space polygon covers from edge to edge, as [from, to).
std::pair<int, int> FullRows(const Vector2* p, int n, const PixelBox& view) {
    float top = p[0].y, bottom = p[0].y, left = p[0].x, right = p[0].x;
    for (int i = 1; i < n; ++i) {
        top = std::max(top, p[i].y), bottom = std::min(bottom, p[i].y);
        left = std::min(left, p[i].x), right = std::max(right, p[i].x);
    }
    // A pixel's width spare on either side, and each row held at both its edges: then every pixel
    // centre of the row is inside, whatever the rounding.
    float x0 = static_cast<float>(view.x0) - 1, x1 = static_cast<float>(view.x1) + 1;
    if (left > x0 || right < x1) return {0, 0};
    auto spans = [&](float y) {
        // Starts inside out, so a height that no edge crosses fails the test.
        float lo = x1, hi = x0;
        for (int i = 0; i < n; ++i) {
            const Vector2 &a = p[i], &b = p[(i + 1) % n];
            if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) continue;
            // A level edge has no single crossing and would divide by zero below, so both its ends
            // count.
            if (a.y == b.y) {
                lo = std::min({lo, a.x, b.x}), hi = std::max({hi, a.x, b.x});
                continue;
            }
            float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
            lo = std::min(lo, x), hi = std::max(hi, x);
        }
        return lo <= x0 && hi >= x1;
    };
    int from = -1, to = -1;
    int r0 = std::max(view.y0, static_cast<int>(std::floor(bottom)));
    int r1 = std::min(view.y1, static_cast<int>(std::ceil(top)));
    // Row r lies between heights r and r + 1, so each row's upper test serves as the next row's
    // lower one.
    bool lower = r0 < r1 && spans(static_cast<float>(r0));
    for (int r = r0; r < r1; ++r) {
        bool upper = spans(static_cast<float>(r + 1));
        if (lower && upper) {
            if (from < 0) from = r;
            to = r + 1;
        } else if (from >= 0) {
            break;  // convex: the covered rows are one run
        }
        lower = upper;
    }
    return from < 0 ? std::pair<int, int>{0, 0} : std::pair<int, int>{from, to};
}

}  // namespace

int CoveredRows(const SceneView& view, const Matrix4x4& viewProj, const PixelBox& box) {
    if (box.empty()) return box.y0;
    std::vector<std::pair<int, int>> runs;
    float w = static_cast<float>(box.x1 - box.x0), h = static_cast<float>(box.y1 - box.y0);
    for (const SceneView::MeshBatch& b : view.batches) {
        // Meshes that may not hide what is behind them are left out; a batch without a material
        // counts as opaque.
        if (!b.mesh || b.instances.empty() || (b.material && b.material->transparent) || b.mesh->subMeshCount() != 1)
            continue;
        Vector3 front;
        MeshFill fill = b.mesh->Fill(&front);
        if (fill == MeshFill::Partial) continue;
        bool bothSides = b.material && b.material->doubleSided;
        Vector3 lo = b.mesh->bounds.min(), hi = b.mesh->bounds.max();
        for (const Matrix4x4& m : b.instances) {
            Vector3 c0{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, c1{m.at(0, 1), m.at(1, 1), m.at(2, 1)},
                c2{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
            // A mirroring matrix turns faces inside out; they would be culled as drawn.
            if (Vector3::Dot(c0, Vector3::Cross(c1, c2)) <= 0) continue;
            // Each face as (axis, side): a box's six, a rectangle's front (and back when drawn).
            std::pair<int, float> faces[6];
            int count = 0;
            if (fill == MeshFill::Box) {
                for (int axis = 0; axis < 3; ++axis)
                    for (float side : {-1.0f, 1.0f}) faces[count++] = {axis, side};
            } else {
                int axis = front.x != 0 ? 0 : front.y != 0 ? 1 : 2;
                faces[count++] = {axis, front[axis]};
                if (bothSides) faces[count++] = {axis, -front[axis]};
            }
            for (int f = 0; f < count; ++f) {
                auto [axis, side] = faces[f];
                int u = (axis + 1) % 3, v = (axis + 2) % 3;
                Vector3 corner[4];
                // Corners go round the face's edge (lo lo, hi lo, hi hi, lo hi in u, v), since
                // ClipDepth and FullRows join each to the next.
                for (int k = 0; k < 4; ++k) {
                    Vector3 p;
                    p[axis] = side > 0 ? hi[axis] : lo[axis];
                    p[u] = (k == 1 || k == 2) ? hi[u] : lo[u];
                    p[v] = k >= 2 ? hi[v] : lo[v];
                    corner[k] = m.MultiplyPoint3x4(p);
                }
                // The face's outward normal in the world (through the cofactor matrix).
                Vector3 n;
                n[axis] = side;
                // Cross products of the columns keep it perpendicular under uneven scale; its
                // length is not 1, but just the sign is used below.
                Vector3 nw = Vector3::Cross(c1, c2) * n.x + Vector3::Cross(c2, c0) * n.y + Vector3::Cross(c0, c1) * n.z;
                if (Vector3::Dot(nw, view.cameraPosition - corner[0]) <= 0) continue;  // turned away: culled
                Vector4 clip[4], a[8], c[12];
                for (int k = 0; k < 4; ++k) clip[k] = viewProj * Vector4{corner[k].x, corner[k].y, corner[k].z, 1};
                int na = ClipDepth(clip, 4, -1, a);
                int nc = na >= 3 ? ClipDepth(a, na, 1, c) : 0;
                if (nc < 3) continue;
                Vector2 px[12];
                bool finite = true;
                for (int k = 0; k < nc; ++k) {
                    if (!(c[k].w > 1e-6f)) finite = false;
                    float iw = 1 / c[k].w;
                    px[k] = {static_cast<float>(box.x0) + (c[k].x * iw * 0.5f + 0.5f) * w,
                             static_cast<float>(box.y0) + (c[k].y * iw * 0.5f + 0.5f) * h};
                    finite = finite && std::isfinite(px[k].x) && std::isfinite(px[k].y);
                }
                if (!finite) continue;
                auto run = FullRows(px, nc, box);
                if (run.second > run.first) runs.push_back(run);
            }
        }
    }
    // Sorted by first row, runs chain up from the bottom until a gap: 0 to 100, 80 to 200 and 250
    // to 300 give 200, as the last starts above it.
    std::sort(runs.begin(), runs.end());
    int covered = box.y0;
    for (const auto& [from, to] : runs)
        if (from <= covered) covered = std::max(covered, to);
    return std::min(covered, box.y1);
}

}  // namespace nr
