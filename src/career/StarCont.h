#pragma once
#include "platform/object/FieldCodecRefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCodec.h"

namespace nr {

// A row of three star images (level clear, HUD, level buttons).
class StarCont : public Component {
    NR_COMPONENT(StarCont, Component);

public:
    SpritePtr starFull;
    SpritePtr starEmpty;
    Ref<Image> star1Image;
    Ref<Image> star2Image;
    Ref<Image> star3Image;

    // 0..3 stars filled from the left; any other number changes nothing.
    void ShowStars(int number);
    // Shows the best career record of a level (0-based level number).
    void Initiate(int number);
    // Shows the best fun-mode record of a level.
    void InitiateFunMode(int number);
};

}  // namespace nr
