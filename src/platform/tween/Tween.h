#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/object/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace nr {

class Object;
class Sequence;
class Tween;
class TweenSystem;

using TweenPtr = std::shared_ptr<Tween>;

// A value changing over time: a duration, an easing curve, a delay, loops and callbacks. New
// tweens play at once (on scaled game time) unless paused; a finished tween is killed unless
// SetAutoKill(false). Settings return the tween so they chain:
// `Tweens::Fade(img, 0, 1)->SetEase(Ease::Linear)->SetDelay(2)->OnComplete(fn);`
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    TweenPtr SetEase(Ease e);
    // Seconds to wait before the first start (and after Restart with includeDelay).
    TweenPtr SetDelay(float seconds);
    // Number of loops (-1 for ever) and how each loop begins.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: the tween runs on real time and keeps moving while the time scale is 0.
    TweenPtr SetUpdate(bool unscaledTime);
    TweenPtr SetAutoKill(bool autoKill);
    // The end value is an offset from the value at the start.
    TweenPtr SetRelative(bool relative = true);
    // The object the tween animates: the tween dies quietly with it and Tweens::Kill finds it.
    TweenPtr SetTarget(Object* target);
    TweenPtr SetId(std::string tweenId);
    // Playback speed of this tween (1 normal).
    TweenPtr SetSpeed(float speed);
    TweenPtr OnStart(std::function<void()> fn);
    TweenPtr OnPlay(std::function<void()> fn);
    TweenPtr OnPause(std::function<void()> fn);
    TweenPtr OnUpdate(std::function<void()> fn);
    TweenPtr OnStepComplete(std::function<void()> fn);
    TweenPtr OnComplete(std::function<void()> fn);
    TweenPtr OnRewind(std::function<void()> fn);
    TweenPtr OnKill(std::function<void()> fn);

    void Play();
    void Pause();
    void TogglePause();
    void PlayForward();
    void PlayBackwards();
    // Back to the start (applying the start values) and playing again.
    void Restart(bool includeDelay = true);
    // Back to the start, applying the start values, and paused.
    void Rewind(bool includeDelay = true);
    // Jumps to the end (of the current loop for endless loops), applying the end values.
    void Complete(bool withCallbacks = true);
    // Stops the tween for good; with complete it first jumps to the end.
    void Kill(bool complete = false);
    // Jumps to a time (seconds, loops included, delay excluded).
    void Goto(float position, bool andPlay = false);

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && playing_; }
    bool IsComplete() const { return complete_; }
    bool IsBackwards() const { return backwards_; }
    bool IsStarted() const { return started_; }
    bool unscaledTime() const { return unscaled_; }
    Ease ease() const { return ease_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    float delay() const { return delay_; }
    float speed() const { return speed_; }
    const std::string& id() const { return id_; }
    Object* target() const;
    bool hasTarget() const { return hasTarget_; }
    // Length of one loop, or of all loops (infinite for endless loops).
    float Duration(bool includeLoops = true) const;
    // Time played (delay excluded), within the current loop or in total.
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;
    // Part of a sequence: the sequence plays it.
    bool inSequence() const { return owner_ != nullptr; }

    // Advances by dt seconds of the tween's own clock (the tween system calls this).
    void Advance(float dt);

protected:
    Tween();
    // Runs once when the tween first starts (after its delay): capture start values here.
    virtual void Startup() {}
    // Shows the tween at time `local` (0..Duration(false)) of loop number `loop`; yoyo loops
    // arrive already mirrored.
    virtual void Apply(float local, int loop) = 0;
    // Called after a rewind to the very start.
    virtual void OnRewound() {}
    // Called when the tween is killed.
    virtual void OnKilled() {}
    // Eased progress 0..1 of local time `local` (zero-length tweens: 0 at the start, 1 at the end).
    float EasedProgress(float local) const;
    TweenPtr Self() { return shared_from_this(); }
    // Times this close count as equal (seconds).
    static constexpr float kTimeEpsilon = 1e-5f;

    float duration_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool relative_ = false;

private:
    friend class Sequence;
    friend class TweenSystem;
    void EnsureStarted();
    // True (and the tween killed quietly) when it had a target that is gone.
    bool TargetLost();
    // Moves to `pos` (clamped), applies it and raises loop and completion callbacks.
    void Seek(float pos, bool callbacks);
    void ApplyAt(float pos);
    int LoopAt(float pos) const;
    float FullDuration() const;
    void Fire(const std::function<void()>& fn) const;
    void KillQuietly();

    float delay_ = 0;
    float delayLeft_ = 0;
    float position_ = 0;
    float speed_ = 1;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool active_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool completeFired_ = false;
    bool backwards_ = false;
    bool atEnd_ = false;
    bool hasTarget_ = false;
    Ref<Object> target_;
    std::string id_;
    Sequence* owner_ = nullptr;
    int64_t createdFrame_ = -1;
    std::function<void()> onStart_, onPlay_, onPause_, onUpdate_, onStepComplete_, onComplete_, onRewind_, onKill_;
};

}  // namespace nr
