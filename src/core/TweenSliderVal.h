#pragma once
#include "platform/object/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"

namespace nr {

// Fills a progress bar from its current value to 1 with a tween.
class TweenSliderVal : public Component {
    NR_COMPONENT(TweenSliderVal, Component);

public:
    Ref<Slider> theSlider;  // value 0 to 1
    TweenPtr theTween;
    bool isPlaying = false;

    // Tweens the bar to 1 over timeToFill seconds (game time); a fill still running is finished
    // and the bar starts again from 0.
    void StartFill(float timeToFill);
    // Empties the bar and stops the fill.
    void StopFill();

    // The bar's value (0 without a slider).
    float value() const;

    void OnDestroy() override;

private:
    void SetValue(float v);
};

}  // namespace nr
