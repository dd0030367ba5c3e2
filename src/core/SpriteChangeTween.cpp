/*
 * Runs an endless slideshow in a coroutine started on enable. OnEnable settles the first index,
 * then Slideshow sets each picture and waits in turn for a fade in, a hold and a fade out before
 * it steps counter. The index lives in the component, so a later enable goes on from the picture
 * reached.
 */
#include "core/SpriteChangeTween.h"

#include <algorithm>

#include "core/RandomSpriteOnShow.h"
#include "platform/object/Time.h"

namespace nr {

void SpriteChangeTween::Reflect(TypeBuilder<SpriteChangeTween>& t) {
    t.Field("image", &SpriteChangeTween::image);
    t.Field("allSprites", &SpriteChangeTween::allSprites);
    t.Field("counter", &SpriteChangeTween::counter);
    t.Field("randomOrder", &SpriteChangeTween::randomOrder);
}

void SpriteChangeTween::Awake() {
    if (!image) image = GetComponent<Image>();
}

void SpriteChangeTween::OnEnable() {
    if (allSprites.empty() || !image) return;
    int n = static_cast<int>(allSprites.size());
    // Drawn on the first run only; later enables keep counter where the slideshow left it.
    if (firstRun_ && randomOrder) counter = RandomSpriteOnShow::DrawIndex(n);
    firstRun_ = false;
    // With 3 pictures a counter of 7 becomes 2 and -1 becomes 0.
    counter = std::clamp(counter, 0, n - 1);
    StartCoroutine(Slideshow());
}

void SpriteChangeTween::SetAlpha(float a) {
    if (image) image->color.a = a;
}

Routine SpriteChangeTween::Fade(float to, float seconds) {
    float from = image ? image->color.a : to;
    // Timed from the start rather than summed frame by frame, so the slideshow keeps its beat.
    const double start = Time::time;
    double elapsed = 0.0;
    while (elapsed < seconds - 1e-6) {
        co_await NextFrame{};
        elapsed = Time::time - start;
        // The last frame usually overshoots, so the fraction is capped: 1.02 s into a 1 s fade
        // gives exactly the target alpha.
        SetAlpha(from + (to - from) * static_cast<float>(std::min(1.0, elapsed / seconds)));
    }
}

Routine SpriteChangeTween::Slideshow() {
    while (image && !allSprites.empty()) {
        counter %= static_cast<int>(allSprites.size());
        image->sprite = allSprites[counter];
        co_await Fade(1.0f, kFadeSeconds);
        co_await WaitForSeconds{kHoldSeconds};
        co_await Fade(0.0f, kFadeSeconds);
        counter = (counter + 1) % static_cast<int>(allSprites.size());
    }
}

}  // namespace nr
