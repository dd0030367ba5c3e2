#pragma once
#include <vector>

#include "platform/object/TypeRegistry.h"
#include "platform/ui/Image.h"

namespace nr {

// A decorative slideshow: each picture fades in over 1 s, holds 1 s and fades out over 1 s,
// then the next one follows, for ever (game time).
class SpriteChangeTween : public Component {
    NR_COMPONENT(SpriteChangeTween, Component);

public:
    Ref<Image> image;  // the image on this object unless set
    std::vector<SpritePtr> allSprites;
    int counter = 0;  // index of the picture showing
    // Start at a random picture (0 to N - 2) instead of counter.
    bool randomOrder = false;

    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kHoldSeconds = 1.0f;

    void Awake() override;
    void OnEnable() override;

private:
    Routine Slideshow();
    Routine Fade(float to, float seconds);
    void SetAlpha(float a);

    bool firstRun_ = true;
};

}  // namespace nr
