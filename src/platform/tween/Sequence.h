#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace nr {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

// Tweens and callbacks laid out on one timeline that plays, loops, rewinds and is killed as a
// whole. A tween placed in a sequence stops playing on its own. Sequences default to a linear
// curve over their whole timeline.
class Sequence : public Tween {
public:
    static SequencePtr Create();
    ~Sequence() override;

    // Adds a tween at the end of the timeline.
    SequencePtr Append(const TweenPtr& tween);
    // Adds a tween starting with the last appended or joined one.
    SequencePtr Join(const TweenPtr& tween);
    // Adds a tween at `atPosition` seconds.
    SequencePtr Insert(float atPosition, const TweenPtr& tween);
    // Adds a tween at the start, moving everything else later.
    SequencePtr Prepend(const TweenPtr& tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr PrependInterval(float seconds);
    SequencePtr AppendCallback(std::function<void()> fn);
    SequencePtr InsertCallback(float atPosition, std::function<void()> fn);
    SequencePtr JoinCallback(std::function<void()> fn);

    int itemCount() const { return static_cast<int>(items_.size()); }

protected:
    Sequence();
    void Apply(float local, int loop) override;
    void OnRewound() override;
    void OnKilled() override;

private:
    struct Item {
        TweenPtr tween;  // null for a callback
        std::function<void()> callback;
        float start = 0;  // timeline position of the item (tween delay excluded)
        bool fired = false;
    };
    SequencePtr Me();
    void Adopt(const TweenPtr& tween);
    static float Length(const Tween& t);
    void Place(Item item);

    std::vector<Item> items_;
    float lastStart_ = 0;
    float prevLocal_ = 0;
    int prevLoop_ = 0;
};

}  // namespace nr
