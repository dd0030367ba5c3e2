#pragma once
#include <vector>

#include "platform/object/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCodec.h"
#include "platform/ui/Text.h"

namespace nr {

// The menu header: the player's name and picture and the overall progress (level clears out of
// 75), filled once per menu visit.
class HeaderController : public Component {
    NR_COMPONENT(HeaderController, Component);

public:
    Ref<Image> PPImage;
    Ref<Text> PPName;
    Ref<Text> ProgressionText;
    Ref<Image> ProgressBar;
    float LevelCleared = 0;
    int PercentageInt = 0;
    float tempvar = 0;
    std::vector<SpritePtr> ProfileImages;  // in picture-number order, from 1
    bool HeaderInitialized = false;

    void SetUpHeader();
    void Start() override;
};

}  // namespace nr
