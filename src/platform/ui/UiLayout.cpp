#include "platform/ui/UiLayout.h"

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace nr {

void UiLayout::Place(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
                     const Vector2& anchoredPosition, const Vector2& sizeDelta, const Rect& parentRect, Rect& rect,
                     Vector2& pivotPosition) {
    Vector2 lo{parentRect.x + anchorMin.x * parentRect.width, parentRect.y + anchorMin.y * parentRect.height};
    Vector2 hi{parentRect.x + anchorMax.x * parentRect.width, parentRect.y + anchorMax.y * parentRect.height};
    Vector2 sz{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    Vector2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    pivotPosition = reference + anchoredPosition;
    rect = Rect(-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y);
}

UiLayout::Frame UiLayout::CanvasFrame(Canvas& canvas) {
    Frame f;
    float s = canvas.scaleFactor();
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    Vector2 sz{w / s, h / s};
    f.rect = Rect(-sz.x * 0.5f, -sz.y * 0.5f, sz.x, sz.y);
    f.pixelScale = s;
    // Local y up to window y down, centred.
    f.toScreen = Matrix4x4::Translate({w * 0.5f, h * 0.5f, 0}) * Matrix4x4::Scale({s, -s, 1});
    Transform* t = canvas.transform();
    if (!t->parent()) {
        Vector3 p{w * 0.5f, h * 0.5f, t->localPosition().z};
        if (!(t->localPosition() == p)) t->SetLocalPosition(p);
        Vector3 sc{s, s, 1};
        if (!(t->localScale() == sc)) t->SetLocalScale(sc);
    }
    return f;
}

namespace {
// parent × TRS(position, rotation, scale) of a rotated element, kept per transform: most of them
// (dial ticks, tilted labels) sit still under a parent that sits still, and the same input bits
// give the same product bits, so a bit-for-bit equal input reuses the last answer.
struct RotatedProduct {
    Matrix4x4 parent;
    Vector3 p, s;
    Quaternion q;
    Matrix4x4 out;
};
std::unordered_map<const Transform*, RotatedProduct>& RotatedProducts() {
    static std::unordered_map<const Transform*, RotatedProduct> products;
    return products;
}
// Entries outlive their transforms (a reused address just misses), so the table is emptied now
// and then rather than growing with every rotated element a run ever laid out.
constexpr size_t kMaxRotatedProducts = 4096;

bool SameBits(const RotatedProduct& e, const Matrix4x4& parent, const Vector3& p, const Quaternion& q,
              const Vector3& s) {
    return std::memcmp(e.parent.m, parent.m, sizeof parent.m) == 0 && std::memcmp(&e.p, &p, sizeof p) == 0 &&
           std::memcmp(&e.q, &q, sizeof q) == 0 && std::memcmp(&e.s, &s, sizeof s) == 0;
}

// parent × TRS(position, rotation, scale); unrotated elements (nearly all of them) skip the
// rotation matrix and the full product.
Matrix4x4 Compose(const Transform* t, const Matrix4x4& parent, const Vector3& p, const Quaternion& q,
                  const Vector3& s) {
    if (!(q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f)) {
        auto& products = RotatedProducts();
        auto it = products.find(t);
        if (it != products.end() && SameBits(it->second, parent, p, q, s)) return it->second.out;
        Matrix4x4 out = parent * Matrix4x4::TRS(p, q, s);
        if (it == products.end()) {
            if (products.size() >= kMaxRotatedProducts) products.clear();
            it = products.emplace(t, RotatedProduct{}).first;
        }
        it->second = {parent, p, s, q, out};
        return out;
    }
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        r.at(row, 0) = parent.at(row, 0) * s.x;
        r.at(row, 1) = parent.at(row, 1) * s.y;
        r.at(row, 2) = parent.at(row, 2) * s.z;
        r.at(row, 3) = parent.at(row, 0) * p.x + parent.at(row, 1) * p.y + parent.at(row, 2) * p.z + parent.at(row, 3);
    }
    return r;
}
}  // namespace

UiLayout::Frame UiLayout::ChildFrame(Transform* child, const Frame& parent) {
    Frame scratch;
    return ChildFrameFor(child, parent, scratch);
}

const UiLayout::Frame& UiLayout::ChildFrameFor(Transform* child, const Frame& parent, Frame& scratch) {
    RectTransform* rt = child->gameObject()->GetComponent<RectTransform>();
    Vector3 lp = child->localPosition();
    if (!rt) {
        // A plain object inside a canvas passes its parent's rectangle on.
        scratch.pixelScale = parent.pixelScale;
        scratch.rect = parent.rect;
        scratch.toScreen = Compose(child, parent.toScreen, lp, child->localRotation(), child->localScale());
        return scratch;
    }
    if (rt->hasWritten_ && (lp.x != rt->written_.x || lp.y != rt->written_.y)) {
        // Someone moved the transform since the last layout: the move belongs to the element.
        rt->anchoredPosition += Vector2{lp.x - rt->written_.x, lp.y - rt->written_.y};
    }
    RectTransform::LayoutInputs in;
    static_assert(sizeof in == 41 * sizeof(float), "layout inputs are floats only, with no padding to compare");
    in.parentRect = parent.rect;
    in.parentToScreen = parent.toScreen;
    in.pixelScale = parent.pixelScale;
    in.anchorMin = rt->anchorMin;
    in.anchorMax = rt->anchorMax;
    in.pivot = rt->pivot;
    in.anchoredPosition = rt->anchoredPosition;
    in.sizeDelta = rt->sizeDelta;
    in.localPosition = lp;
    in.localScale = child->localScale();
    in.localRotation = child->localRotation();
    Frame& f = rt->layoutOut_;
    if (!rt->layoutKnown_ || std::memcmp(&in, &rt->layoutIn_, sizeof in) != 0) {
        Vector2 pivotPos;
        Place(in.anchorMin, in.anchorMax, in.pivot, in.anchoredPosition, in.sizeDelta, in.parentRect, f.rect, pivotPos);
        f.pixelScale = in.pixelScale;
        rt->layoutPosition_ = {pivotPos.x, pivotPos.y, lp.z};
        f.toScreen = Compose(child, in.parentToScreen, rt->layoutPosition_, in.localRotation, in.localScale);
        rt->layoutIn_ = in;
        rt->layoutKnown_ = true;
    }
    const Vector3 np = rt->layoutPosition_;
    if (!(np == lp)) child->SetLocalPosition(np);
    rt->written_ = np;
    rt->hasWritten_ = true;
    return f;
}

bool UiLayout::Resolve(Transform* t, Frame& out) {
    std::vector<Transform*> chain;
    Transform* top = nullptr;
    for (Transform* p = t; p; p = p->parent()) {
        chain.push_back(p);
        if (p->gameObject()->GetComponent<Canvas>()) top = p;
    }
    if (!top) return false;
    while (chain.back() != top) chain.pop_back();
    Frame f = CanvasFrame(*top->gameObject()->GetComponent<Canvas>());
    for (size_t i = chain.size() - 1; i-- > 0;) f = ChildFrame(chain[i], f);
    out = f;
    return true;
}

Vector2 UiLayout::ToScreen(const Frame& f, Vector2 local) {
    Vector3 p = f.toScreen.MultiplyPoint3x4({local.x, local.y, 0});
    return {p.x, p.y};
}

bool UiLayout::ToLocal(const Frame& f, Vector2 screen, Vector2& local) {
    // Local z is 0 on the UI plane, so the map to the window is a 2D affine one.
    float a = f.toScreen.at(0, 0), b = f.toScreen.at(0, 1), c = f.toScreen.at(1, 0), d = f.toScreen.at(1, 1);
    float tx = f.toScreen.at(0, 3), ty = f.toScreen.at(1, 3);
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-9f) return false;
    float x = screen.x - tx, y = screen.y - ty;
    local = {(d * x - b * y) / det, (-c * x + a * y) / det};
    return true;
}

}  // namespace nr
