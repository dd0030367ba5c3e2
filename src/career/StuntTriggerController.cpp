/*
 * Runs a slow-motion stunt from entering a trigger zone to a delayed end. Entry slows time, takes
 * the bike and its rider's animator, picks one of two stunts from the shared holder's flag and
 * starts the crowd sound. Leaving schedules EndStunt, which restores time, camera and bike
 * animation. The crowd sound is wound down separately by CheckCrowd, which polls until playback
 * stops.
 */
#include "career/StuntTriggerController.h"

#include "bike/BikeControl.h"
#include "career/StuntsTriggerHolder.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Time.h"
#include "platform/physics/Collider.h"

namespace nr {

void StuntTriggerController::Reflect(TypeBuilder<StuntTriggerController>& t) {
    t.Field("PlayerAnimator", &StuntTriggerController::PlayerAnimator);
    t.Field("PlayerMainObject", &StuntTriggerController::PlayerMainObject);
    t.Field("CamSetupOne", &StuntTriggerController::CamSetupOne);
    t.Field("CamSetupTwo", &StuntTriggerController::CamSetupTwo);
    t.Field("CamOne", &StuntTriggerController::CamOne);
    t.Field("CamTwo", &StuntTriggerController::CamTwo);
    t.Field("DelayTimer", &StuntTriggerController::DelayTimer);
    t.Field("stuntsTriggerHolder", &StuntTriggerController::stuntsTriggerHolder);
    t.Field("CrowdAudio", &StuntTriggerController::CrowdAudio);
    t.Field("StuntTrigger1", &StuntTriggerController::StuntTrigger1);
    t.Field("StuntTrigger2", &StuntTriggerController::StuntTrigger2);
    t.Method("EndStunt", &StuntTriggerController::EndStunt);
    t.Method("CheckCrowd", &StuntTriggerController::CheckCrowd);
}

// The character at index 12 picks the field to mirror: '1' in "StuntTrigger1" sets the first,
// anything else the second. Names passed in must therefore keep that digit in that place.
void StuntTriggerController::SetParameter(const char* parameter, bool value) {
    (parameter[12] == '1' ? StuntTrigger1 : StuntTrigger2) = value;
    // The rider's animation controller takes named parameters through its bindable setters.
    if (Component* a = PlayerAnimator)
        a->SendMessage(value ? std::string("SetTrue") : std::string("SetFalse"), std::string(parameter));
}

void StuntTriggerController::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("PlayerTrigger")) return;
    BikeControl* bike = other->GetComponentInParent<BikeControl>();
    if (!bike) return;
    Time::timeScale = 0.3f;
    bike_ = bike;
    // Marks a stunt as under way; leaving the zone and EndStunt do nothing without it.
    running_ = true;
    PlayerAnimator = bike->BikerAnimator;
    PlayerMainObject = bike->gameObject();
    if (Component* anim = bike->bikeAnimationScript) anim->enabled = false;

    if (AudioSource* crowd = CrowdAudio) {
        crowd->enabled = true;
        crowd->Play();
        InvokeRepeating("CheckCrowd", 0.1f, 0.1f);
    }
    StuntsTriggerHolder* holder = stuntsTriggerHolder;
    // The holder's flag picks the stunt and is then flipped: false plays stunt one and leaves
    // true, so the next entry plays stunt two and leaves false. Without a holder it is stunt one
    // each time.
    bool second = holder && holder->FirstAnimPlayed;
    if (second) {
        if (CamSetupTwo) CamSetupTwo->SetActive(true);
        if (CamTwo) CamTwo->transform()->LookAt(bike->transform());
        SetParameter("StuntTrigger2", true);
        holder->FirstAnimPlayed = false;
    } else {
        if (CamSetupOne) CamSetupOne->SetActive(true);
        if (CamOne) CamOne->transform()->LookAt(bike->transform());
        SetParameter("StuntTrigger1", true);
        if (holder) holder->FirstAnimPlayed = true;
    }
}

void StuntTriggerController::OnTriggerExit(Collider* /*other*/) {
    // The delay counts in game time, so 1 s at 0.3 speed lasts about 3.3 real seconds. Several
    // colliders leaving may schedule several calls; the first to run clears running_ and those
    // after it return early.
    if (running_) Invoke("EndStunt", DelayTimer);
}

void StuntTriggerController::EndStunt() {
    if (!running_) return;
    running_ = false;
    Time::timeScale = 1.0f;
    StuntsTriggerHolder* holder = stuntsTriggerHolder;
    // The flag was already flipped on entry, so true here means stunt one is the one to end.
    if (!holder || holder->FirstAnimPlayed) {
        SetParameter("StuntTrigger1", false);
        if (CamSetupOne) CamSetupOne->SetActive(false);
    } else {
        SetParameter("StuntTrigger2", false);
        if (CamSetupTwo) CamSetupTwo->SetActive(false);
    }
    if (BikeControl* bike = bike_)
        if (Component* anim = bike->bikeAnimationScript) anim->enabled = true;
}

void StuntTriggerController::CheckCrowd() {
    AudioSource* crowd = CrowdAudio;
    if (!crowd || crowd->isPlaying()) return;
    // The source was enabled on entry for this one playback; it goes off again once the sound
    // ends, and the polling stops with it.
    crowd->enabled = false;
    CancelInvoke("CheckCrowd");
}

}  // namespace nr
