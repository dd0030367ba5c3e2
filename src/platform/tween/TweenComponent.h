#pragma once
#include <string>

#include "platform/object/SceneAction.h"
#include "platform/object/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/Tween.h"

namespace nr {

// Base of the tweens written in scene data (TweenAnimation, TweenPath): timing, curve, loops,
// callbacks, and the scene-bound operations that play it forward or backwards, restart, pause,
// rewind, complete and kill it. The tween is made when the component starts (or on the first
// operation before that) and, with autoPlay, plays at once. It stays alive when it finishes
// (autoKill off) so it can be played again; destroying the component kills it.
class TweenComponent : public Component {
    NR_COMPONENT(TweenComponent, Component);

public:
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaledTime = false;
    bool autoPlay = true;
    bool autoKill = false;
    std::string id;
    SceneEvent onStart;
    SceneEvent onStepComplete;
    SceneEvent onComplete;

    void Play();
    void Pause();
    void TogglePause();
    void PlayForward();
    void PlayBackwards();
    void Restart();
    void Rewind();
    void Complete();
    void Kill();

    // The tween, made on first need; null when the data cannot make one.
    TweenPtr tween();

    void Start() override;
    void OnDestroy() override;

protected:
    // Makes the tween itself; the base applies timing, curve, loops and callbacks.
    virtual TweenPtr Make() = 0;
    // Logs once that the tween cannot be made.
    TweenPtr Refuse(const std::string& why);

private:
    TweenPtr Configure(TweenPtr t);
    TweenPtr tween_;
    bool warned_ = false;
};

}  // namespace nr
