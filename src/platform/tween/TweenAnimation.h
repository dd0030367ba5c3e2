#pragma once
#include <string>

#include "platform/object/SceneAction.h"
#include "platform/object/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/Tween.h"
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

// A tween written in scene data: its target (this object unless set), what it animates, from
// where (the value at its start unless `from` is given) to where, how long, the curve and the
// loops. It is made when the component starts and, with autoPlay, plays at once; scene-bound
// actions play it forward or backwards, restart, pause, rewind and complete it. It stays alive
// when it finishes (autoKill off) so it can be played again.
class TweenAnimation : public Component {
    NR_COMPONENT(TweenAnimation, Component);

public:
    Ref<GameObject> target;
    TweenKind kind = TweenKind::Scale;
    TweenValue from;
    TweenValue to;
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    RotateMode rotateMode = RotateMode::Fast;
    bool unscaledTime = false;
    bool autoPlay = true;
    bool autoKill = false;
    std::string id;
    SceneEvent onStart;
    SceneEvent onStepComplete;
    SceneEvent onComplete;

    // Scene-bound operations.
    void Play();
    void Pause();
    void TogglePause();
    void PlayForward();
    void PlayBackwards();
    void Restart();
    void Rewind();
    void Complete();
    void Kill();

    // The tween, made on first need; null if the target lacks what the kind animates.
    TweenPtr tween();

    void Start() override;
    void OnDestroy() override;

private:
    TweenPtr Make();
    TweenPtr tween_;
    bool warned_ = false;
};

}  // namespace nr
