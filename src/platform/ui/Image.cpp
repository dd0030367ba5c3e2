/*
 * Turns a sprite and a rectangle into textured geometry. BuildMesh selects the texture and then
 * passes the rectangle to one of the shape builders: a single quad, a nine-part grid, or a partial
 * fill. They all work in fractions of the sprite with y up, and Uv alone converts these to texture
 * coordinates. Vertices are white; the element's color is not applied here.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"

namespace nr {

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite);
    // "type" names the component in scene data, so the image type is written "imageType".
    t.Field("imageType", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("fillCenter", &Image::fillCenter);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
    t.Method("SetFillAmount", &Image::SetFillAmount);
    t.Method("SetSpriteByName", &Image::SetSpriteByName);
    t.Method("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetSpriteByName(const std::string& spriteName) {
    std::string error;
    SpritePtr s = SpriteLibrary::Get().Find(spriteName, &error);
    if (!s) {
        Debug::LogWarning(gameObject()->name + ": " + error);
        return;
    }
    sprite = s;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        // With the anchors together, sizeDelta alone gives the element's size.
        rt->anchorMax = rt->anchorMin;
        rt->sizeDelta = sprite->size();
    }
}

// Flips y, as sprite rectangles are measured from the texture's top. For a 64 x 64 sprite at (0,
// 0) in a 128 x 256 texture, the bottom left (0, 0) gives (0, 0.25) and the top right (1, 1) gives
// (0.5, 0). Without a usable texture the fractions are only flipped.
Vector2 Image::Uv(float fx, float fy) const {
    if (!sprite || !sprite->texture || sprite->texture->width <= 0 || sprite->texture->height <= 0) return {fx, 1 - fy};
    const Rect& s = sprite->rect;
    float tw = static_cast<float>(sprite->texture->width), th = static_cast<float>(sprite->texture->height);
    return {(s.x + fx * s.width) / tw, (s.y + (1 - fy) * s.height) / th};
}

void Image::BuildMesh(UiMesh& mesh, const Rect& rect, float) {
    if (rect.width <= 0 || rect.height <= 0) return;
    mesh.Use(sprite ? sprite->texture : nullptr);
    switch (type) {
        case ImageType::Simple:
            Simple(mesh, rect);
            break;
        case ImageType::Sliced:
            // A sprite without borders has nothing to slice and is stretched instead.
            if (sprite && sprite->hasBorder()) Sliced(mesh, rect);
            else Simple(mesh, rect);
            break;
        case ImageType::Filled:
            Filled(mesh, rect);
            break;
    }
}

void Image::Simple(UiMesh& mesh, Rect r) const {
    if (preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0) {
        float aspect = sprite->rect.width / sprite->rect.height;
        // A 100 x 50 sprite has aspect 2. In a 300 x 100 rectangle it becomes 200 wide and moves
        // right by 50; in a 100 x 100 one it becomes 50 high and moves up by 25.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    Vector2 a = Uv(0, 0), b = Uv(1, 1);
    mesh.AddQuad(r.x, r.y, r.xMax(), r.yMax(), a.x, a.y, b.x, b.y, Color::white());
}

void Image::Sliced(UiMesh& mesh, const Rect& r) const {
    const Sprite& s = *sprite;
    float unit = s.pixelsPerUnit * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f);
    // Border sizes in local units; shrunk together when the rectangle is too small for them.
    float l = s.border.x / unit, b = s.border.y / unit, rr = s.border.z / unit, t = s.border.w / unit;
    // Borders of 20 and 20 in a width of 30 are scaled by 0.75 to 15 each, so they meet without
    // crossing.
    if (l + rr > r.width && l + rr > 0) {
        float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
    float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    // Texture fractions use the full borders even when the drawn ones were shrunk, so a corner is
    // squeezed and not cut off.
    float fx[4] = {0, s.border.x / s.rect.width, 1 - s.border.z / s.rect.width, 1};
    float fy[4] = {0, s.border.y / s.rect.height, 1 - s.border.w / s.rect.height, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Missing borders, or borders that meet, leave cells with no area, which are skipped.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Vector2 a = Uv(fx[i], fy[j]), c = Uv(fx[i + 1], fy[j + 1]);
            mesh.AddQuad(xs[i], ys[j], xs[i + 1], ys[j + 1], a.x, a.y, c.x, c.y, Color::white());
        }
}

void Image::Filled(UiMesh& mesh, Rect r) const {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    float f0x = 0, f1x = 1, f0y = 0, f1y = 1;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == 1) {
                // Cuts the texture and the rectangle alike, so the picture is revealed and not
                // squashed. At 0.25 from the right of a 200 wide rectangle, x moves by 150 and the
                // width becomes 50. The shift needs the full width, so it comes before the
                // scaling.
                f0x = 1 - amount;
                r.x += r.width * f0x;
            } else f1x = amount;
            r.width *= amount;
            break;
        case FillMethod::Vertical:
            if (fillOrigin == 1) {
                f0y = 1 - amount;
                r.y += r.height * f0y;
            } else f1y = amount;
            r.height *= amount;
            break;
        case FillMethod::Radial360:
            // A full circle covers the whole rectangle, so the plain quad below does.
            if (amount < 1) {
                Radial(mesh, r, amount);
                return;
            }
            break;
    }
    Vector2 a = Uv(f0x, f0y), b = Uv(f1x, f1y);
    mesh.AddQuad(r.x, r.y, r.xMax(), r.yMax(), a.x, a.y, b.x, b.y, Color::white());
}

void Image::Radial(UiMesh& mesh, const Rect& r, float amount) const {
    // Worked in the unit square: a fan from the centre through the edge points the sweep
    // passes, so corners stay sharp however far the fill has gone.
    static const float originAngle[4] = {-90, 0, 90, 180};
    float start = originAngle[std::clamp(fillOrigin, 0, 3)];
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;
    auto edge = [](float deg) {
        float a = deg * Mathf::Deg2Rad;
        float c = std::cos(a), s = std::sin(a);
        // Stretches the direction until it meets the square's edge: at 45 degrees cosine and sine
        // are both 0.707, k is 0.707 and the point is the corner (1, 1).
        float k = 0.5f / std::max(std::fabs(c), std::fabs(s));
        return Vector2{0.5f + c * k, 0.5f + s * k};
    };
    std::vector<float> stops{0.0f};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Angle from the start to this corner in the direction of the sweep. Adding 720 keeps the
        // value positive for fmod. From the bottom, clockwise, at half fill, the corners at 225
        // and 135 degrees lie 45 and 135 along; the other two lie beyond the sweep of 180.
        float rel = std::fmod((corner - start) * dir + 720.0f, 360.0f);
        if (rel > 0 && rel < sweep) stops.push_back(rel);
    }
    // The fan needs its stops in sweep order, and the corners were visited by fixed angle. The
    // half fill above gives 0, 45, 135, 180, which makes three triangles.
    std::sort(stops.begin(), stops.end());
    stops.push_back(sweep);
    auto vertex = [&](Vector2 f) {
        Vector2 uv = Uv(f.x, f.y);
        return mesh.AddVertex(r.x + f.x * r.width, r.y + f.y * r.height, uv.x, uv.y, Color::white());
    };
    uint32_t centre = vertex({0.5f, 0.5f});
    uint32_t prev = vertex(edge(start));
    for (size_t i = 1; i < stops.size(); ++i) {
        uint32_t next = vertex(edge(start + dir * stops[i]));
        mesh.AddTriangle(centre, prev, next);
        prev = next;
    }
}

}  // namespace nr
