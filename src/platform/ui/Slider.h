#pragma once
#include "platform/object/SceneAction.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiLayoutClient.h"

namespace nr {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, set by pressing or dragging along the slider; the
// fill spans from the start to the value and the handle sits at the value. onValueChanged
// passes the new value. SetValue notifies at once; a plain write of `value` from code is
// noticed (and notified) in the slider's next update.
class Slider : public Selectable, public UiLayoutClient {
    NR_COMPONENT(Slider, Selectable);

public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SceneEvent onValueChanged;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    bool HandlesUiEvent(UiEvent e) const override;
    void OnUiEvent(UiEvent e, PointerEventData& data) override;
    void OnUiLayout() override;
    void Start() override;
    void Update() override;

private:
    float Clamp(float v) const;
    bool Set(float v, bool notify);
    void DragTo(const PointerEventData& data);
    RectTransform* SlideArea() const;
    bool horizontal() const {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    }
    bool reversed() const {
        return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    }

    float shown_ = 0.0f;
    bool started_ = false;
    Vector2 grabOffset_{};
};

}  // namespace nr
