/*
 * Scrolls two textures by setting their offset from the game clock, the first directly in Update
 * and the second through a delayed call.
 */
#include "menu/ScrollingArrowsScript.h"

#include "platform/object/Time.h"

namespace nr {

void ScrollingArrowsScript::Reflect(TypeBuilder<ScrollingArrowsScript>& t) {
    t.Field("scrollSpeed", &ScrollingArrowsScript::scrollSpeed);
    t.Field("scrollSpeedT", &ScrollingArrowsScript::scrollSpeedT);
    t.Field("rend1", &ScrollingArrowsScript::rend1);
    t.Field("rend2", &ScrollingArrowsScript::rend2);
    t.Field("delay", &ScrollingArrowsScript::delay);
    t.Method("PlayWithsDelay", &ScrollingArrowsScript::PlayWithsDelay);
}

void ScrollingArrowsScript::Update() {
    // The offset comes from total time, not from added steps, so uneven frames build up no error:
    // at time 4 and speed 0.5 it is -2.
    if (rend1)
        if (auto m = rend1->material())
            m->SetTextureOffset("_MainTex", {-(static_cast<float>(Time::time) * scrollSpeed), 0.0f});
    // Queued again by each Update, so once the first delay has passed the second strip keeps
    // getting fresh offsets.
    Invoke("PlayWithsDelay", delay);
}

void ScrollingArrowsScript::PlayWithsDelay() {
    if (rend2)
        if (auto m = rend2->material())
            m->SetTextureOffset("_MainTex", {-(static_cast<float>(Time::time) * scrollSpeedT), 0.0f});
}

}  // namespace nr
