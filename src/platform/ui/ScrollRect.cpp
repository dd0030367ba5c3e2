/*
 * Moves a content rectangle behind a view by dragging, wheel, inertia or normalized position.
 * OnUiEvent turns input into a new content position; LateUpdate measures velocity during a drag
 * and afterwards glides on with it or returns the content to its edge. Both rely on EdgeOffset,
 * which uses Bounds to compare content and view in the view's units and gives the correction still
 * needed. SetContentPosition applies the result and raises onValueChanged.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/object/FieldCodecRefs.h"
#include "platform/object/Time.h"
#include "platform/ui/UiLayout.h"

namespace nr {

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    EnumNames<ScrollMovement>::Set({{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("movementType", &ScrollRect::movementType);
    t.Field("elasticity", &ScrollRect::elasticity);
    t.Field("inertia", &ScrollRect::inertia);
    t.Field("decelerationRate", &ScrollRect::decelerationRate);
    t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    t.Field("onValueChanged", &ScrollRect::onValueChanged);
    t.Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
    t.Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
    t.Method("StopMovement", &ScrollRect::StopMovement);
}

RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.get();
    return GetComponent<RectTransform>();
}

bool ScrollRect::ViewPoint(Vector2 screen, Vector2& local) {
    RectTransform* v = viewRect();
    return v && v->ScreenPointToLocal(screen, local);
}

// cb and vb are valid only when this returns true. The content's corners go through the window
// into the view's space, so its rotation and scale count, and cb is the box around them.
bool ScrollRect::Bounds(Rect& cb, Rect& vb) {
    RectTransform* v = viewRect();
    if (!content || !v) return false;
    UiLayout::Frame vf, cf;
    if (!UiLayout::Resolve(v->transform(), vf) || !UiLayout::Resolve(content->transform(), cf)) return false;
    vb = vf.rect;
    // The content's corners seen from the view.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const Rect& r = cf.rect;
    Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    for (Vector2 c : corners) {
        Vector2 l;
        if (!UiLayout::ToLocal(vf, UiLayout::ToScreen(cf, c), l)) return false;
        x0 = std::fmin(x0, l.x);
        y0 = std::fmin(y0, l.y);
        x1 = std::fmax(x1, l.x);
        y1 = std::fmax(y1, l.y);
    }
    cb = Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

// Gives the shift that would bring the content back to its edge if it first moved by delta. It is
// zero on an axis that is switched off, and on both axes in Unrestricted mode.
Vector2 ScrollRect::EdgeOffset(Vector2 delta) {
    Vector2 off{};
    if (movementType == ScrollMovement::Unrestricted) return off;
    Rect cb, vb;
    if (!Bounds(cb, vb)) return off;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float cmin = (axis == 0 ? cb.x : cb.y) + (axis == 0 ? delta.x : delta.y);
        float csize = axis == 0 ? cb.width : cb.height;
        float vmin = axis == 0 ? vb.x : vb.y;
        float vsize = axis == 0 ? vb.width : vb.height;
        float cmax = cmin + csize, vmax = vmin + vsize;
        float o = 0;
        if (csize <= vsize) {
            // Content smaller than the view rests against its top (y) or left (x) edge.
            o = axis == 0 ? vmin - cmin : vmax - cmax;
        } else if (cmin > vmin) {
            // A gap at the left or bottom: view 0 to 100 and content 10 to 210 give -10.
            o = vmin - cmin;
        } else if (cmax < vmax) {
            o = vmax - cmax;
        }
        (axis == 0 ? off.x : off.y) = o;
    }
    return off;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    if (!content) return;
    Vector2 cur = content->anchoredPosition;
    // An axis that is switched off keeps its place, and an unchanged position sends no event.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    content->SetAnchoredPosition(p);
    onValueChanged.Invoke();
}

bool ScrollRect::HandlesUiEvent(UiEvent e) const {
    return e == UiEvent::InitializePotentialDrag || e == UiEvent::BeginDrag || e == UiEvent::Drag ||
           e == UiEvent::EndDrag || e == UiEvent::Scroll;
}

void ScrollRect::OnUiEvent(UiEvent e, PointerEventData& data) {
    if (!content) return;
    switch (e) {
        case UiEvent::InitializePotentialDrag:
            // A press stops a running glide even if no drag follows.
            velocity = {};
            break;
        case UiEvent::BeginDrag:
            // A second pointer cannot take over a running drag.
            if (dragging_) break;
            if (!ViewPoint(data.position, pointerStart_)) break;
            contentStart_ = content->anchoredPosition;
            dragging_ = true;
            dragPointer_ = data.pointerId;
            // prevPosition_ is left from an earlier drag; measuring against it would give a false
            // burst of speed.
            hasPrev_ = false;
            break;
        case UiEvent::Drag: {
            if (!dragging_ || data.pointerId != dragPointer_) break;
            Vector2 local;
            if (!ViewPoint(data.position, local)) break;
            // Worked out from the start of the drag and not from the last event, so edge
            // corrections do not add up.
            Vector2 pos = contentStart_ + (local - pointerStart_);
            // Bounds sees the content where it is now, so only the difference to the new place is
            // passed.
            Vector2 off = EdgeOffset(pos - content->anchoredPosition);
            pos += off;
            if (movementType == ScrollMovement::Elastic) {
                // Rubber band: the further past the edge, the less the content follows.
                Rect cb, vb;
                if (Bounds(cb, vb)) {
                    auto rubber = [](float over, float view) {
                        if (view <= 0) return 0.0f;
                        // The result nears the view's size but never reaches it: 100 past the edge
                        // of a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
                        return (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view * (over < 0 ? -1.0f : 1.0f);
                    };
                    // pos already rests at the edge and off points back into the view, so
                    // subtracting moves the content past the edge again by the softened amount.
                    if (off.x != 0) pos.x -= rubber(off.x, vb.width);
                    if (off.y != 0) pos.y -= rubber(off.y, vb.height);
                }
            }
            SetContentPosition(pos);
            break;
        }
        case UiEvent::EndDrag:
            if (data.pointerId == dragPointer_) dragging_ = false;
            break;
        case UiEvent::Scroll: {
            // Turning the wheel away from the player shows what is above (or, in a sideways
            // view, what is to the left).
            Vector2 d = data.scrollDelta * (scrollSensitivity * 40.0f);
            Vector2 pos = content->anchoredPosition;
            // A view that only scrolls sideways uses the ordinary wheel for x; with both axes on,
            // d.y moves y alone.
            if (vertical) pos.y -= d.y;
            else if (horizontal) pos.x += d.y;
            if (horizontal) pos.x -= d.x;
            // Clamped content is corrected at once, while Elastic content may pass the edge and is
            // brought back by LateUpdate.
            if (movementType == ScrollMovement::Clamped) pos += EdgeOffset(pos - content->anchoredPosition);
            velocity = {};
            // For 0.2 s after a wheel step the elastic return uses three times the smoothing time.
            scrollTimer_ = 0.2f;
            SetContentPosition(pos);
            break;
        }
        default:
            break;
    }
}

void ScrollRect::OnDisable() {
    // Should no EndDrag arrive, a dragging_ left set would block every later BeginDrag.
    dragging_ = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime;
    // Also keeps the velocity measurement below from dividing by zero.
    if (dt <= 0) return;
    if (scrollTimer_ > 0) scrollTimer_ -= dt;
    Vector2 off = EdgeOffset({});
    if (!dragging_ && (off.x != 0 || off.y != 0 || velocity.x != 0 || velocity.y != 0)) {
        Vector2 pos = content->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity.x : velocity.y;
            float& p = axis == 0 ? pos.x : pos.y;
            float o = axis == 0 ? off.x : off.y;
            if (movementType == ScrollMovement::Elastic && o != 0) {
                // Critically damped return to the edge.
                float smooth = elasticity * (scrollTimer_ > 0 ? 3.0f : 1.0f);
                // p + o is the edge itself, and v carries the speed from frame to frame. The lower
                // bound keeps the smoothing time above zero.
                p = Mathf::SmoothDamp(p, p + o, v, std::fmax(smooth, 1e-3f), Mathf::Infinity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate: a rate of 0.25 leaves half after 0.5 s.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        // The glide may have run past the edge in this very step.
        if (movementType == ScrollMovement::Clamped) pos += EdgeOffset(pos - content->anchoredPosition);
        SetContentPosition(pos);
    }
    if (dragging_ && inertia) {
        Vector2 now = content->anchoredPosition;
        if (hasPrev_) {
            // Measured from the content and not from the pointer, so the resistance past an edge
            // slows the release too.
            Vector2 fresh = (now - prevPosition_) / dt;
            // Blends in part of the new speed, 20% at a dt of 0.02, so one jerky frame does not
            // decide the glide.
            velocity = Vector2::Lerp(velocity, fresh, dt * 10);
        }
        prevPosition_ = now;
        hasPrev_ = true;
    }
}

}  // namespace nr

namespace nr {

// 0 means the left or bottom edges meet, 1 the right or top edges. View 0 to 100 with content -50
// to 250 gives 50 / 200 = 0.25.
Vector2 ScrollRect::normalizedPosition() {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return {};
    auto axis = [](float cmin, float csize, float vmin, float vsize) {
        // Content that fits has no range to divide by, so it reports one end or the other.
        if (csize <= vsize) return vmin > cmin ? 1.0f : 0.0f;
        return (vmin - cmin) / (csize - vsize);
    };
    return {axis(cb.x, cb.width, vb.x, vb.width), axis(cb.y, cb.height, vb.y, vb.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    Rect cb, vb;
    if (!content || !Bounds(cb, vb)) return;
    Vector2 pos = content->anchoredPosition;
    // Wanted left edge minus the present one: with view 0 to 100, content -50 to 250 and p.x =
    // 0.5, that is -100 + 50, a shift of -50. An axis on which the content fits is left alone.
    if (cb.width > vb.width) pos.x += (vb.x - p.x * (cb.width - vb.width)) - cb.x;
    if (cb.height > vb.height) pos.y += (vb.y - p.y * (cb.height - vb.height)) - cb.y;
    if (pos == content->anchoredPosition) return;
    // Set directly and not through SetContentPosition, so an axis closed to dragging can still be
    // placed from code.
    content->SetAnchoredPosition(pos);
    onValueChanged.Invoke();
}

// The other axis is given its present value, which keeps it in place.
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

}  // namespace nr
