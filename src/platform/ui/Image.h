#pragma once
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCodec.h"

namespace nr {

// How an image covers its rectangle: stretched, nine-sliced (corners keep their size), or
// filled part way by fillAmount.
enum class ImageType { Simple, Sliced, Filled };
// The direction of a filled image.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite (or plain colour without one) drawn over the element's rectangle, tinted by color.
// fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left.
class Image : public Graphic {
    NR_COMPONENT(Image, Graphic);

public:
    SpritePtr sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    // Larger values draw nine-slice borders smaller.
    float pixelsPerUnitMultiplier = 1.0f;

    void BuildMesh(UiMesh& mesh, const Rect& rect, float pixelScale) override;

    // Scene-bound operations.
    void SetFillAmount(float v) { fillAmount = v; }
    // Picks a sprite by name (see SpriteLibrary); an unknown name logs and keeps the old one.
    void SetSpriteByName(const std::string& spriteName);
    // Sizes the element to the sprite's natural size.
    void SetNativeSize();

private:
    void Simple(UiMesh& mesh, Rect r) const;
    void Sliced(UiMesh& mesh, const Rect& r) const;
    void Filled(UiMesh& mesh, Rect r) const;
    void Radial(UiMesh& mesh, const Rect& r, float amount) const;
    // Texture coordinates of a point given as fractions of the sprite (y up).
    Vector2 Uv(float fx, float fy) const;
};

}  // namespace nr
