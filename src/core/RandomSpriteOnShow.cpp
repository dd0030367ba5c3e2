/*
 * Puts a randomly drawn picture on an image at each enable. The draw is a static function of the
 * picture count alone, so SpriteChangeTween uses it too, to choose its first picture.
 */
#include "core/RandomSpriteOnShow.h"

#include "platform/object/Random.h"

namespace nr {

void RandomSpriteOnShow::Reflect(TypeBuilder<RandomSpriteOnShow>& t) {
    t.Field("image", &RandomSpriteOnShow::image);
    t.Field("allSprites", &RandomSpriteOnShow::allSprites);
    t.Method("RandomizeSprite", &RandomSpriteOnShow::RandomizeSprite);
}

int RandomSpriteOnShow::DrawIndex(int count) {
    if (count <= 0) return -1;
    // Random::Range excludes its upper bound and returns 0 for the empty range of one picture.
    return Random::Range(0, count - 1);
}

int RandomSpriteOnShow::RandomizeSprite() {
    int index = DrawIndex(static_cast<int>(allSprites.size()));
    // Without an image the index is still drawn and returned; only the assignment is left out.
    if (index >= 0 && image) image->sprite = allSprites[index];
    return index;
}

void RandomSpriteOnShow::Awake() {
    if (!image) image = GetComponent<Image>();
}

void RandomSpriteOnShow::OnEnable() { RandomizeSprite(); }

}  // namespace nr
