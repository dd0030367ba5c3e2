/*
 * Lays child tweens and callbacks out on one timeline and plays them from the sequence's own
 * clock. The building methods give each item a start time and grow duration_; the Tween base then
 * calls Apply with a time inside the current loop, and Apply seeks the children to match.
 * prevLocal_ and prevLoop_ remember the last call, which is how Apply tells forward from backward
 * steps and notices a new loop.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Debug.h"
#include "platform/tween/Easing.h"

namespace nr {

Sequence::Sequence() { ease_ = Ease::Linear; }
Sequence::~Sequence() = default;

SequencePtr Sequence::Create() { return SequencePtr(new Sequence()); }

SequencePtr Sequence::Me() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

// Timeline room a tween takes: delay 0.5 and three loops of 1 s give 3.5. Its own speed is not
// counted, since children are moved by Seek, which ignores it.
float Sequence::Length(const Tween& t) {
    // An endless tween inside a sequence plays one loop.
    float loopsLength = t.loops_ < 0 ? t.duration_ : t.FullDuration();
    return t.delay_ + loopsLength;
}

// Auto-kill goes off so that a finished child stays alive for later loops and rewinds. The
// remaining delay is cleared because Apply adds delay_ to the item's start itself.
void Sequence::Adopt(const TweenPtr& tween) {
    if (tween->owner_) Debug::LogWarning("a tween can be in one sequence only; it was moved");
    tween->owner_ = this;
    tween->playing_ = true;
    tween->autoKill_ = false;
    tween->delayLeft_ = 0;
}

// The length is read once, here, so delay, loops and duration should be set before a tween is
// added. Callbacks have no length, but one placed past the end still extends the timeline.
void Sequence::Place(Item item) {
    items_.push_back(std::move(item));
    const Item& it = items_.back();
    float end = it.start + (it.tween ? Length(*it.tween) : 0.0f);
    duration_ = std::max(duration_, end);
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
    if (!tween || tween.get() == this) return Me();
    Adopt(tween);
    // Taken before Place grows duration_, so a following Join lines up with this tween. Append 2
    // s, Append 1 s, Join 3 s gives starts 0, 2 and 2 and a duration of 5.
    lastStart_ = duration_;
    Place({tween, {}, duration_, false});
    return Me();
}

SequencePtr Sequence::Join(const TweenPtr& tween) {
    if (!tween || tween.get() == this) return Me();
    Adopt(tween);
    Place({tween, {}, lastStart_, false});
    return Me();
}

SequencePtr Sequence::Insert(float atPosition, const TweenPtr& tween) {
    if (!tween || tween.get() == this) return Me();
    Adopt(tween);
    lastStart_ = std::max(0.0f, atPosition);
    Place({tween, {}, lastStart_, false});
    return Me();
}

SequencePtr Sequence::Prepend(const TweenPtr& tween) {
    if (!tween || tween.get() == this) return Me();
    Adopt(tween);
    float shift = Length(*tween);
    for (Item& it : items_) it.start += shift;
    duration_ += shift;
    lastStart_ = 0;
    items_.insert(items_.begin(), Item{tween, {}, 0.0f, false});
    return Me();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    duration_ += std::max(0.0f, seconds);
    return Me();
}

SequencePtr Sequence::PrependInterval(float seconds) {
    float shift = std::max(0.0f, seconds);
    for (Item& it : items_) it.start += shift;
    duration_ += shift;
    return Me();
}

SequencePtr Sequence::AppendCallback(std::function<void()> fn) {
    Place({nullptr, std::move(fn), duration_, false});
    return Me();
}

SequencePtr Sequence::InsertCallback(float atPosition, std::function<void()> fn) {
    Place({nullptr, std::move(fn), std::max(0.0f, atPosition), false});
    return Me();
}

SequencePtr Sequence::JoinCallback(std::function<void()> fn) {
    Place({nullptr, std::move(fn), lastStart_, false});
    return Me();
}

void Sequence::Apply(float local, int loop) {
    // The sequence's own curve remaps its timeline.
    float t = duration_ > 0 && ease_ != Ease::Linear ? duration_ * Easing::Evaluate(ease_, local / duration_) : local;
    // Yoyo needs no reset, as its odd loops run local backwards. Going latest first leaves the
    // earliest item's start value in place where several items drive the same property.
    if (loop != prevLoop_ && loopType() != LoopType::Yoyo) {
        // A new loop: everything goes back to the start first, latest items first.
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            it->fired = false;
            if (it->tween && it->tween->started_) it->tween->Seek(0, false);
        }
        prevLocal_ = 0;
    }
    prevLoop_ = loop;
    // Copy: a callback may append to the sequence or kill it.
    std::vector<Item*> order;
    order.reserve(items_.size());
    for (Item& it : items_) order.push_back(&it);
    if (t >= prevLocal_) {
        for (size_t i = 0; i < order.size() && IsActive(); ++i) {
            Item& it = *order[i];
            if (!it.tween) {
                if (!it.fired && t + kTimeEpsilon >= it.start) {
                    it.fired = true;
                    if (it.callback) it.callback();
                }
                continue;
            }
            Tween& tw = *it.tween;
            float begin = it.start + tw.delay_;
            // Not reached yet: it still rests at its start (a new loop put it there).
            if (t + kTimeEpsilon < begin) continue;
            tw.EnsureStarted();
            float len = Length(tw) - tw.delay_;
            // A child past its end is held there by the clamp. With start 2, delay 0.5 and t = 3
            // it is sought to 0.5.
            tw.Seek(std::clamp(t - begin, 0.0f, len), true);
        }
    } else {
        // Stepping back undoes items in reverse order and silently; callbacks are only re-armed
        // for the next forward pass.
        for (size_t i = order.size(); i-- > 0 && IsActive();) {
            Item& it = *order[i];
            if (!it.tween) {
                if (it.fired && t < it.start) it.fired = false;
                continue;
            }
            Tween& tw = *it.tween;
            if (!tw.started_) continue;
            float begin = it.start + tw.delay_;
            float len = Length(tw) - tw.delay_;
            tw.Seek(std::clamp(t - begin, 0.0f, len), false);
        }
    }
    prevLocal_ = t;
}

// Also re-arms callbacks at time 0, which a backward step to 0 leaves fired because t is not below
// their start.
void Sequence::OnRewound() {
    for (Item& it : items_) it.fired = false;
    prevLocal_ = 0;
    prevLoop_ = 0;
}

// Children die without their own OnKill callbacks.
void Sequence::OnKilled() {
    for (Item& it : items_)
        if (it.tween) it.tween->KillQuietly();
}

}  // namespace nr
