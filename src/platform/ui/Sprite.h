#pragma once
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

namespace nr {

// A picture for UI images: a rectangle of a texture (pixels, origin at the texture's top-left
// corner), its nine-slice borders and how many of its pixels make one reference unit.
struct Sprite {
    std::string name;
    TexturePtr texture;
    Rect rect;
    // Nine-slice borders in sprite pixels: left, bottom, right, top.
    Vector4 border;
    float pixelsPerUnit = 1.0f;

    // Natural size in reference units.
    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace nr
