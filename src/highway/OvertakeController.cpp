/*
 * Reacts to what the trigger volume touches, told apart by collider tag. A traffic car entering
 * raises two counters and shows the banner, and a delayed call hides it and ends the streak.
 * Contact with a road edge only sets flags: the frame update turns them into a steering value, and
 * a delayed release clears them and centres the bike.
 */
#include "highway/OvertakeController.h"

#include <string>

#include "bike/BikeControlInfiniteMode.h"
#include "highway/InfiniteModeGameController.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenComponent.h"
#include "platform/ui/Text.h"

namespace nr {

void OvertakeController::Reflect(TypeBuilder<OvertakeController>& t) {
    t.Field("bikeControl", &OvertakeController::bikeControl);
    t.Field("Right", &OvertakeController::Right);
    t.Field("Left", &OvertakeController::Left);
    t.Field("Exited", &OvertakeController::Exited);
    t.Field("overtakes", &OvertakeController::overtakes);
    t.Field("streak", &OvertakeController::streak);
    t.Method("DisableObject", &OvertakeController::DisableObject);
    t.Method("MinimizeSteer", &OvertakeController::MinimizeSteer);
}

void OvertakeController::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    Exited = true;
}

void OvertakeController::Update() {
    if (!SteerAwayNow) return;
    BikeControlInfiniteMode* b = bikeControl;
    if (!b) return;
    // Written again each frame while the assist holds, so it replaces whatever steering was set
    // before this update ran.
    if (Right) b->steerAmount = -1.0f;
    else if (Left) b->steerAmount = 1.0f;
}

void OvertakeController::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("TrafficCar")) return;
    ++overtakes;
    ++streak;
    InfiniteModeGameController* c = InfiniteModeGameController::Instance;
    if (GameObject* banner = c ? c->OverTakeObject.get() : nullptr) {
        banner->SetActive(true);
        for (TweenComponent* tw : banner->GetComponents<TweenComponent>()) tw->Restart();
        // The first car has no count to show: at streak 1 the backing is hidden, at 2 it appears
        // with "x2".
        if (Transform* back = banner->transform()->Find("CountBack")) back->gameObject()->SetActive(streak >= 2);
        if (Transform* count = banner->transform()->Find("CountBack/Count"))
            if (Text* t = count->GetComponent<Text>()) t->text = "x" + std::to_string(streak);
    }
    Invoke("DisableObject", kBannerTime);
}

void OvertakeController::DisableObject() {
    streak = 0;
    InfiniteModeGameController* c = InfiniteModeGameController::Instance;
    if (c && c->OverTakeObject) c->OverTakeObject->SetActive(false);
}

void OvertakeController::OnTriggerStay(Collider* other) {
    if (!other) return;
    if (other->CompareTag("RightTrackSideColliders")) {
        SteerAwayNow = true;
        // One side is raised and the other cleared together, so the edge touched last decides the
        // direction.
        Right = true;
        Left = false;
        Exited = false;
    } else if (other->CompareTag("LeftTrackSideColliders")) {
        SteerAwayNow = true;
        Left = true;
        Right = false;
        Exited = false;
    }
}

void OvertakeController::OnTriggerExit(Collider* /*other*/) {
    // Only the first exit after an edge contact schedules a release; a further stay on an edge
    // lowers the flag again.
    if (Exited) return;
    Invoke("MinimizeSteer", kReleaseTime);
    Exited = true;
}

void OvertakeController::MinimizeSteer() {
    // Cleared along with the sides so that the frame update stops steering; otherwise it would
    // overwrite the zero set below.
    SteerAwayNow = false;
    Left = false;
    Right = false;
    if (BikeControlInfiniteMode* b = bikeControl) b->steerAmount = 0.0f;
}

}  // namespace nr
