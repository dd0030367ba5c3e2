/*
 * Drives a slider through one tween at a time, held in theTween. A new start ends the previous
 * tween first, and stopping or destroying the component kills it.
 */
#include "core/TweenSliderVal.h"

#include "platform/tween/Tweens.h"

namespace nr {

void TweenSliderVal::Reflect(TypeBuilder<TweenSliderVal>& t) {
    t.Field("theSlider", &TweenSliderVal::theSlider);
    t.Field("isPlaying", &TweenSliderVal::isPlaying);
    t.Method("StartFill", &TweenSliderVal::StartFill);
    t.Method("StopFill", &TweenSliderVal::StopFill);
}

float TweenSliderVal::value() const { return theSlider ? theSlider->value : 0.0f; }

void TweenSliderVal::SetValue(float v) {
    if (theSlider) theSlider->SetValue(v);
}

void TweenSliderVal::StartFill(float timeToFill) {
    // Nothing here but StopFill clears isPlaying, so a start after a finished fill also begins
    // from 0, while a first start keeps the slider's current value.
    if (isPlaying) {
        if (theTween) theTween->Complete();
        SetValue(0.0f);
    }
    if (theTween) theTween->Kill();
    theTween.reset();
    if (theSlider) theTween = Tweens::SliderValue(theSlider.get(), 1.0f, timeToFill);
    isPlaying = true;
}

void TweenSliderVal::StopFill() {
    // A fill left running would keep moving the bar after it was emptied.
    if (theTween) theTween->Kill();
    theTween.reset();
    SetValue(0.0f);
    isPlaying = false;
}

void TweenSliderVal::OnDestroy() {
    if (theTween) theTween->Kill();
}

}  // namespace nr
