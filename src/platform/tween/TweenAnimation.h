#pragma once
#include <string>

#include "platform/tween/RotateMode.h"
#include "platform/tween/TweenComponent.h"
#include "platform/tween/TweenValue.h"

namespace nr {

// What an authored tween animates on its target object.
enum class TweenKind {
    Move,         // world position (Vector3)
    LocalMove,    // local position (Vector3)
    AnchorPos,    // RectTransform anchoredPosition (Vector2)
    SizeDelta,    // RectTransform sizeDelta (Vector2)
    Rotate,       // world rotation, Euler degrees (Vector3), see rotateMode
    LocalRotate,  // local rotation, Euler degrees (Vector3)
    Scale,        // local scale (Vector3, or one number for all axes)
    Color,        // the graphic's colour
    Fade,         // the graphic's alpha, or a CanvasGroup's
    FillAmount,   // an Image's fillAmount
    Text,         // typewriter on a Text
    SliderValue,  // a Slider's value
};

// A tween of one property written in scene data: its target (this object unless set), what it
// animates, from where (the value at its start unless `from` is given) and to where; timing,
// curve, loops and the scene-bound operations come from TweenComponent.
class TweenAnimation : public TweenComponent {
    NR_COMPONENT(TweenAnimation, TweenComponent);

public:
    Ref<GameObject> target;
    TweenKind kind = TweenKind::Scale;
    TweenValue from;
    TweenValue to;
    bool isRelative = false;
    RotateMode rotateMode = RotateMode::Fast;

protected:
    TweenPtr Make() override;
};

}  // namespace nr
