/*
 * Maps pointer positions to a number between two ends, and that number back to anchors of the fill
 * and the handle. Presses and drags go through DragTo and SetNormalizedValue to Set, which
 * compares with shown_, the last value accepted, to decide whether to notify. Update takes the
 * same path for a number written straight into the field.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/object/FieldCodecRefs.h"

namespace nr {

void Slider::Reflect(TypeBuilder<Slider>& t) {
    // Each number is the enumerator's position in SliderDirection, so reordering that enum needs
    // the same change here.
    EnumNames<SliderDirection>::Set({{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("value", &Slider::value);
    t.Field("direction", &Slider::direction);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Method("SetValue", &Slider::SetValue);
    t.Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
    t.Method("SetNormalizedValue", &Slider::SetNormalizedValue);
}

float Slider::Clamp(float v) const {
    // The ends may come in either order: with minValue 10 and maxValue 0, lo is 0 and hi is 10.
    float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    v = v < lo ? lo : (v > hi ? hi : v);
    if (wholeNumbers) v = std::round(v);
    return v;
}

bool Slider::Set(float v, bool notify) {
    v = Clamp(v);
    bool changed = v != shown_;
    // Both fields are written before the event, so a listener reads the new number, and setting
    // that number again from the listener raises no second event.
    value = v;
    shown_ = v;
    if (changed && notify) onValueChanged.Invoke(ActionArg(v));
    return changed;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also works with swapped ends: minValue 10, maxValue 0 and value 4 give -6 / -10 = 0.6.
    float t = (Clamp(value) - minValue) / (maxValue - minValue);
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

void Slider::Start() {
    Selectable::Start();
    // The authored value is the starting point, not a change.
    value = Clamp(value);
    shown_ = value;
    // Until this is set, Update ignores a difference, so a plain write made before Start raises no
    // event.
    started_ = true;
}

void Slider::Update() {
    Selectable::Update();
    // Set clamps before comparing: with value 1 at a maximum of 1, writing 5 becomes 1 again and
    // notifies nobody.
    if (started_ && value != shown_) Set(value, true);
}

RectTransform* Slider::SlideArea() const {
    if (handleRect && handleRect->transform()->parent())
        if (auto* p = handleRect->transform()->parent()->gameObject()->GetComponent<RectTransform>()) return p;
    if (fillRect && fillRect->transform()->parent())
        if (auto* p = fillRect->transform()->parent()->gameObject()->GetComponent<RectTransform>()) return p;
    return GetComponent<RectTransform>();
}

bool Slider::HandlesUiEvent(UiEvent e) const {
    return e == UiEvent::InitializePotentialDrag || e == UiEvent::BeginDrag || e == UiEvent::Drag ||
           Selectable::HandlesUiEvent(e);
}

void Slider::DragTo(const PointerEventData& data) {
    RectTransform* area = SlideArea();
    if (!area) return;
    Vector2 local;
    if (!area->ScreenPointToLocal(data.position, local)) return;
    local -= grabOffset_;
    Rect r = area->rect();
    // In a horizontal area with r.x -100 and width 200, local.x 50 gives 150 / 200 = 0.75, or 0.25
    // when reversed. An area without extent gives 0 before the reversal.
    float t =
        horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    if (reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnUiEvent(UiEvent e, PointerEventData& data) {
    switch (e) {
        case UiEvent::InitializePotentialDrag:
            data.useDragThreshold = false;
            return;
        case UiEvent::BeginDrag:
            return;
        case UiEvent::Drag:
            if (IsInteractable()) DragTo(data);
            return;
        case UiEvent::PointerDown:
            Selectable::OnUiEvent(e, data);
            if (!IsInteractable()) return;
            // Cleared on each accepted press, so the offset from an earlier grab does not shift a
            // press elsewhere.
            grabOffset_ = {};
            // Grabbing the handle keeps it under the finger; elsewhere the value jumps there.
            if (handleRect && handleRect->ContainsScreenPoint(data.position)) {
                Vector2 inHandle;
                if (handleRect->ScreenPointToLocal(data.position, inHandle)) {
                    Rect hr = handleRect->rect();
                    // DragTo subtracts this again: a handle caught 6 units right of its centre
                    // keeps its centre 6 units left of the finger.
                    grabOffset_ = inHandle - hr.center();
                    if (horizontal()) grabOffset_.y = 0;
                    else grabOffset_.x = 0;
                }
            }
            DragTo(data);
            return;
        default:
            Selectable::OnUiEvent(e, data);
            return;
    }
}

void Slider::OnUiLayout() {
    // Only the anchors along the slider's axis move; the other axis stays as authored.
    float t = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    auto along = [axis](Vector2& v) -> float& { return axis == 0 ? v.x : v.y; };
    if (RectTransform* f = fillRect.get()) {
        // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        along(f->anchorMin) = reversed() ? 1 - t : 0;
        along(f->anchorMax) = reversed() ? 1 : t;
    }
    if (RectTransform* h = handleRect.get()) {
        float p = reversed() ? 1 - t : t;
        along(h->anchorMin) = p;
        along(h->anchorMax) = p;
    }
}

}  // namespace nr
