#include "career/CareerSequence.h"

#include "platform/object/Time.h"

namespace nr {

void CareerSequence::Reflect(TypeBuilder<CareerSequence>& t) {
    t.Field("steps", &CareerSequence::steps);
    t.Field("unscaledTime", &CareerSequence::unscaledTime);
    t.Method("Restart", &CareerSequence::Restart);
}

void CareerSequence::OnEnable() { Restart(); }

void CareerSequence::Restart() {
    clock = 0.0f;
    next_ = 0;
}

void CareerSequence::Update() {
    clock += unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    // A step may switch this object off (or destroy it): stop as soon as it does.
    while (next_ < steps.size() && steps[next_].at <= clock && isActiveAndEnabled()) {
        const SequenceStep& s = steps[next_++];
        for (auto& o : s.hide)
            if (o) o->SetActive(false);
        for (auto& o : s.show)
            if (o) o->SetActive(true);
        s.actions.Invoke();
    }
}

}  // namespace nr
