/*
 * Steps through a list of texts with a timed call that renews itself. Initiate stores the list and
 * resets counterText; PlayCurrent types that entry and schedules the call that advances the
 * counter and plays again, until the counter passes the end. The tween only shows the letters, so
 * the sequence keeps its timing and completes even without a text element.
 */
#include "core/TypewriterTextSequence.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/RichText.h"

namespace nr {

namespace {
const std::string kNextTextCall = "TypewriterNextText";
}

void TypewriterTextSequence::Reflect(TypeBuilder<TypewriterTextSequence>& t) {
    t.Field("toShow", &TypewriterTextSequence::toShow);
    t.Field("toAnimateText", &TypewriterTextSequence::toAnimateText);
    t.Field("multiplier", &TypewriterTextSequence::multiplier);
    t.Field("delayBetween", &TypewriterTextSequence::delayBetween);
    t.Field("onCompleteSequence", &TypewriterTextSequence::onCompleteSequence);
    t.Field("counterText", &TypewriterTextSequence::counterText);
    t.Field("toStartOnShow", &TypewriterTextSequence::toStartOnShow);
    t.Field("alreadyStarted", &TypewriterTextSequence::alreadyStarted);
    t.Method("Initiate", static_cast<void (TypewriterTextSequence::*)()>(&TypewriterTextSequence::Initiate));
}

void TypewriterTextSequence::Initiate() { Initiate(std::vector<std::string>(toShow)); }

void TypewriterTextSequence::Initiate(const std::vector<std::string>& toDispl) {
    toShow = toDispl;
    if (alreadyStarted) {
        if (theTextTween) theTextTween->Complete();
        // The pending call belongs to the earlier run and would advance the new one too soon.
        CancelInvoke(kNextTextCall);
    } else {
        alreadyStarted = true;
    }
    counterText = 0;
    PlayCurrent();
}

float TypewriterTextSequence::TypeSeconds(size_t index) const {
    if (index >= toShow.size()) return 0.0f;
    bool rich = toAnimateText ? toAnimateText->richText : true;
    // At the default multiplier 20 visible characters take 1 s, so with the default delay the next
    // text starts after 1.5 s.
    return multiplier * static_cast<float>(RichText::VisibleLength(toShow[index], rich));
}

void TypewriterTextSequence::PlayCurrent() {
    if (theTextTween) theTextTween->Kill();
    theTextTween.reset();
    if (counterText < 0 || counterText >= static_cast<int>(toShow.size())) {
        // Cleared before the event, so an action that calls Initiate again starts a fresh run
        // whose flag is not overwritten afterwards. An empty list gets here straight from
        // Initiate.
        alreadyStarted = false;
        onCompleteSequence.Invoke();
        return;
    }
    const std::string full = toShow[counterText];
    const float seconds = TypeSeconds(counterText);
    if (toAnimateText) {
        toAnimateText->text.clear();
        theTextTween = Tweens::Typewriter(toAnimateText.get(), full, seconds, toAnimateText->richText)->From("");
        theTextTween->SetEase(Ease::Linear);
    }
    Invoke(
        kNextTextCall,
        [this] {
            ++counterText;
            PlayCurrent();
        },
        seconds + delayBetween);
}

void TypewriterTextSequence::OnEnable() {
    if (toStartOnShow) Initiate();
}

void TypewriterTextSequence::OnDestroy() {
    if (theTextTween) theTextTween->Kill();
}

}  // namespace nr
