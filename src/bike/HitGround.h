#pragma once
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/math/Color.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

// One kind of surface for the wheel effects, matched by the tag of the collider touched.
struct HitGround {
    std::string tag = "street";
    bool grounded = false;  // the surface throws up dust while rolling
    AudioClipRef brakeSound;
    AudioClipRef groundSound;
    Color brakeColor = Color::white();  // colour of the wheel particles on this surface

    static void Reflect(StructBuilder<HitGround>& b) {
        b.Field("tag", &HitGround::tag);
        b.Field("grounded", &HitGround::grounded);
        b.Field("brakeSound", &HitGround::brakeSound);
        b.Field("groundSound", &HitGround::groundSound);
        b.Field("brakeColor", &HitGround::brakeColor);
    }
};

}  // namespace nr
