#pragma once
#include <vector>

#include "platform/object/TypeRegistry.h"
#include "platform/ui/Image.h"

namespace nr {

// Shows one of its pictures, drawn at random, each time it is switched on.
class RandomSpriteOnShow : public Component {
    NR_COMPONENT(RandomSpriteOnShow, Component);

public:
    Ref<Image> image;  // the image on this object unless set
    std::vector<SpritePtr> allSprites;

    // Draws index 0 to N - 2 (the last picture is never drawn; with one picture, that one) and
    // shows it. Returns the index, -1 without pictures.
    int RandomizeSprite();

    // The index drawn from N pictures by the rule above; -1 for none.
    static int DrawIndex(int count);

    void Awake() override;
    void OnEnable() override;
};

}  // namespace nr
