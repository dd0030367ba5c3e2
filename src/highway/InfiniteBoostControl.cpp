/*
 * Turns the bike's boost into a stronger glow: each frame `speed` moves towards a target chosen by
 * the bike's boost flag, and the bloom threshold is set from it.
 */
#include "highway/InfiniteBoostControl.h"

#include "bike/BikeCameraInifiniteMode.h"
#include "bike/BikeControlInfiniteMode.h"
#include "platform/math/Mathf.h"
#include "platform/object/Time.h"
#include "platform/render/PostProcessing.h"

namespace nr {

void InfiniteBoostControl::Reflect(TypeBuilder<InfiniteBoostControl>& t) {
    t.Field("fastMobileBloom", &InfiniteBoostControl::fastMobileBloom);
    t.Field("speed", &InfiniteBoostControl::speed);
    t.Field("animate", &InfiniteBoostControl::animate);
    t.Field("boostSpeed", &InfiniteBoostControl::boostSpeed);
    t.Field("cruiseSpeed", &InfiniteBoostControl::cruiseSpeed);
    t.Field("blendRate", &InfiniteBoostControl::blendRate);
    t.Method("TurnOfBloom", &InfiniteBoostControl::TurnOfBloom);
}

void InfiniteBoostControl::Awake() {
    // A reference that is already set wins over the component on the same object.
    if (!fastMobileBloom) fastMobileBloom = GetComponent<PostProcessing>();
}

void InfiniteBoostControl::TurnOfBloom() {
    if (PostProcessing* p = fastMobileBloom) p->threshold = Mathf::Clamp01(speed) + 0.5f;
}

void InfiniteBoostControl::LateUpdate() {
    if (!animate) return;
    BikeCameraInifiniteMode* cam = BikeCameraInifiniteMode::Instance;
    BikeControlInfiniteMode* bike = cam ? cam->bike() : nullptr;
    // Without a camera or a bike the target is the cruising value, so the glow settles back.
    float target = bike && bike->AccelBoost ? boostSpeed : cruiseSpeed;
    // With the default values the way from 0.4 to 0 takes 0.2 s of game time, which stretches in
    // slow motion.
    speed = Mathf::MoveTowards(speed, target, blendRate * Time::deltaTime);
    TurnOfBloom();
}

}  // namespace nr
