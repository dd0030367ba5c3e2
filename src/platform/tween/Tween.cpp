/*
 * Keeps the clock, state and callbacks shared by all tweens, while derived classes supply Startup
 * and Apply. Advance takes frame time, uses up the delay, starts the tween once and calls Seek;
 * Seek moves position_, which runs across all loops, and ApplyAt folds that into a loop number and
 * a local time for Apply. A sequence skips Advance for its children and calls EnsureStarted and
 * Seek directly. User callbacks may kill the tween at many points, so active_ is tested again
 * after them.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>

#include "platform/object/Object.h"
#include "platform/tween/Easing.h"

namespace nr {

Tween::Tween() = default;
Tween::~Tween() = default;

TweenPtr Tween::SetEase(Ease e) {
    ease_ = e;
    return Self();
}

TweenPtr Tween::SetDelay(float seconds) {
    // A negative delay becomes 0. Once the tween has started, a new delay takes effect only when a
    // rewind or restart includes it.
    delay_ = std::fmax(0.0f, seconds);
    if (!started_) delayLeft_ = delay_;
    return Self();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless and is stored as -1; 0 counts as one loop.
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return Self();
}

TweenPtr Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return Self();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return Self();
}

TweenPtr Tween::SetRelative(bool relative) {
    relative_ = relative;
    return Self();
}

TweenPtr Tween::SetTarget(Object* target) {
    target_ = target;
    hasTarget_ = target != nullptr;
    return Self();
}

TweenPtr Tween::SetId(std::string tweenId) {
    id_ = std::move(tweenId);
    return Self();
}

TweenPtr Tween::SetSpeed(float speed) {
    speed_ = std::fmax(0.0f, speed);
    return Self();
}

TweenPtr Tween::OnStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return Self();
}
TweenPtr Tween::OnPlay(std::function<void()> fn) {
    onPlay_ = std::move(fn);
    return Self();
}
TweenPtr Tween::OnPause(std::function<void()> fn) {
    onPause_ = std::move(fn);
    return Self();
}
TweenPtr Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return Self();
}
TweenPtr Tween::OnStepComplete(std::function<void()> fn) {
    onStepComplete_ = std::move(fn);
    return Self();
}
TweenPtr Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return Self();
}
TweenPtr Tween::OnRewind(std::function<void()> fn) {
    onRewind_ = std::move(fn);
    return Self();
}
TweenPtr Tween::OnKill(std::function<void()> fn) {
    onKill_ = std::move(fn);
    return Self();
}

Object* Tween::target() const { return target_.get(); }

void Tween::Fire(const std::function<void()>& fn) const {
    if (fn) fn();
}

void Tween::Play() {
    if (!active_ || playing_) return;
    playing_ = true;
    Fire(onPlay_);
}

void Tween::Pause() {
    if (!active_ || !playing_) return;
    playing_ = false;
    Fire(onPause_);
}

void Tween::TogglePause() {
    if (playing_) Pause();
    else Play();
}

void Tween::PlayForward() {
    if (!active_) return;
    backwards_ = false;
    if (complete_ && position_ >= FullDuration()) return;
    Play();
}

// The direction is set even at position 0, where there is nothing to play back.
void Tween::PlayBackwards() {
    if (!active_) return;
    backwards_ = true;
    if (position_ <= 0) return;
    Play();
}

void Tween::Rewind(bool includeDelay) {
    if (!active_) return;
    bool moved = position_ > 0 || complete_;
    // A tween that never started has no start values to apply. position_ and atEnd_ are reset
    // before ApplyAt because a zero-length tween reads atEnd_ to choose between its start and its
    // end.
    if (started_) {
        position_ = 0;
        atEnd_ = false;
        ApplyAt(0);
        OnRewound();
    }
    position_ = 0;
    complete_ = false;
    completeFired_ = false;
    backwards_ = false;
    playing_ = false;
    if (includeDelay) delayLeft_ = delay_;
    if (moved) Fire(onRewind_);
}

void Tween::Restart(bool includeDelay) {
    if (!active_) return;
    Rewind(includeDelay);
    playing_ = true;
    Fire(onPlay_);
}

void Tween::Complete(bool withCallbacks) {
    if (!active_) return;
    EnsureStarted();
    if (!active_) return;
    delayLeft_ = 0;
    backwards_ = false;
    if (loops_ < 0) {
        // Endless loops stop at the end of the loop they are in.
        int loop = LoopAt(position_);
        // With duration 2 and position 5 the loop is 2 and the position becomes 6. Apply is called
        // directly because ApplyAt(6) would see loop 3 at local time 0 and show the start instead
        // of the end.
        position_ = static_cast<float>(loop + 1) * duration_;
        atEnd_ = true;
        if (TargetLost()) return;
        Apply(loopType_ == LoopType::Yoyo && (loop & 1) ? 0.0f : duration_, loop);
        complete_ = true;
        if (withCallbacks && !completeFired_ && active_) {
            completeFired_ = true;
            Fire(onComplete_);
        }
    } else {
        Seek(FullDuration(), withCallbacks);
    }
    playing_ = false;
    if (active_ && complete_ && autoKill_ && !owner_) Kill();
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    if (complete) Complete(true);
    // Complete may already have killed the tween through auto-kill; this keeps OnKill from firing
    // twice.
    if (!active_) return;
    active_ = false;
    playing_ = false;
    OnKilled();
    Fire(onKill_);
}

void Tween::KillQuietly() {
    if (!active_) return;
    active_ = false;
    playing_ = false;
    OnKilled();
}

void Tween::Goto(float position, bool andPlay) {
    if (!active_) return;
    EnsureStarted();
    delayLeft_ = 0;
    complete_ = false;
    completeFired_ = false;
    Seek(position, false);
    // Landing on the end while running forward leaves nothing to play, so the tween stays stopped.
    playing_ = andPlay && !(complete_ && !backwards_);
}

float Tween::FullDuration() const {
    // An endless tween of zero length counts as 0 long, so it completes at once.
    if (loops_ < 0) return duration_ > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    return duration_ * static_cast<float>(loops_);
}

float Tween::Duration(bool includeLoops) const { return includeLoops ? FullDuration() : duration_; }

int Tween::LoopAt(float pos) const {
    if (duration_ <= 0) return 0;
    int loop = static_cast<int>(std::floor(pos / duration_));
    // The very end belongs to the last loop: with three loops of 2 s, position 6 is loop 2 at
    // local time 2, not loop 3 at 0, which would jump back to the start.
    if (loops_ > 0 && loop > loops_ - 1) loop = loops_ - 1;
    return loop < 0 ? 0 : loop;
}

int Tween::CompletedLoops() const {
    if (duration_ <= 0) return complete_ ? 1 : 0;
    if (complete_ && loops_ > 0) return loops_;
    return static_cast<int>(std::floor(position_ / duration_));
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return position_;
    return position_ - static_cast<float>(LoopAt(position_)) * duration_;
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    float d = includeLoops ? FullDuration() : duration_;
    // An endless tween has no total, so the share of its current loop is given: position 5 with
    // duration 2 gives 0.5.
    if (!(d > 0) || std::isinf(d)) return complete_ ? 1.0f : (duration_ > 0 ? Elapsed(false) / duration_ : 0.0f);
    return Elapsed(includeLoops) / d;
}

float Tween::EasedProgress(float local) const {
    // Zero length has no ratio to ease, so atEnd_ alone picks the start or the end value.
    if (duration_ <= 0) return atEnd_ ? 1.0f : 0.0f;
    float t = local / duration_;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return Easing::Evaluate(ease_, t);
}

// hasTarget_ tells a tween that never had a target from one whose target has been destroyed; both
// have an empty target_.
bool Tween::TargetLost() {
    if (!hasTarget_ || target_) return false;
    // Its object is gone: nothing may touch it any more, and no callback runs.
    KillQuietly();
    return true;
}

void Tween::EnsureStarted() {
    if (started_ || TargetLost()) return;
    // Set before the calls below so that an OnStart callback that completes or seeks this tween
    // does not start it again.
    started_ = true;
    Startup();
    Fire(onStart_);
}

void Tween::ApplyAt(float pos) {
    if (!active_ || TargetLost()) return;
    int loop = LoopAt(pos);
    float local = pos - static_cast<float>(loop) * duration_;
    if (local < 0) local = 0;
    if (local > duration_) local = duration_;
    // Odd yoyo loops run backwards: duration 2 and position 2.5 give loop 1, local 0.5, applied as
    // 1.5.
    if (loopType_ == LoopType::Yoyo && (loop & 1)) local = duration_ - local;
    Apply(local, loop);
}

void Tween::Seek(float pos, bool callbacks) {
    if (!active_ || TargetLost()) return;
    float full = FullDuration();
    // Frame times summed in floats fall a hair short of round ends (25 x 0.1 s < 2.5 s).
    if (pos > full || full - pos < kTimeEpsilon) pos = full;
    if (pos < 0) pos = 0;
    int prevLoop = LoopAt(position_);
    position_ = pos;
    atEnd_ = !std::isinf(full) && pos >= full;
    ApplyAt(pos);
    if (!active_) return;
    if (callbacks) Fire(onUpdate_);
    int loop = LoopAt(pos);
    if (callbacks)
        for (int l = prevLoop; l < loop && active_; ++l) Fire(onStepComplete_);
    if (atEnd_) {
        if (!complete_) {
            complete_ = true;
            if (callbacks) Fire(onStepComplete_);
        }
        // Kept apart from complete_, which clears as soon as the position leaves the end. Moving
        // back part way and forward again therefore does not repeat OnComplete; seeking to 0
        // re-arms it.
        if (callbacks && !completeFired_ && active_) {
            completeFired_ = true;
            Fire(onComplete_);
        }
    } else {
        complete_ = false;
        if (pos <= 0) completeFired_ = false;
    }
}

void Tween::Advance(float dt) {
    if (!active_ || !playing_) return;
    if (TargetLost()) return;
    dt *= speed_;
    if (!backwards_ && delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Time left over from the delay goes into the motion: 0.05 s left and a 0.08 s step move
        // the tween by 0.03 s.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    bool first = !started_;
    EnsureStarted();
    if (!active_) return;
    if (first) ApplyAt(position_);
    Seek(position_ + (backwards_ ? -dt : dt), true);
    if (!active_) return;
    if (!backwards_ && complete_) {
        playing_ = false;
        // A tween inside a sequence is left alive, since its owner may still rewind it.
        if (autoKill_ && !owner_) Kill();
    } else if (backwards_ && position_ <= 0) {
        playing_ = false;
        Fire(onRewind_);
    }
}

}  // namespace nr
