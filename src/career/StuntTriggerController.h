#pragma once
#include "platform/object/FieldCodecRefs.h"

namespace nr {

class StuntsTriggerHolder;
class AudioSource;
class BikeControl;

// A slow-motion stunt zone: while the bike rides through, the game runs at 0.3 speed, a stunt
// camera takes over and the rider plays one of two stunts (zones sharing a holder alternate).
class StuntTriggerController : public Component {
    NR_COMPONENT(StuntTriggerController, Component);

public:
    Ref<Component> PlayerAnimator;  // the rider's animation controller, found when triggered
    Ref<GameObject> PlayerMainObject;
    Ref<GameObject> CamSetupOne;
    Ref<GameObject> CamSetupTwo;
    Ref<GameObject> CamOne;
    Ref<GameObject> CamTwo;
    float DelayTimer = 1.0f;  // s of game time from leaving the zone to the stunt's end
    Ref<StuntsTriggerHolder> stuntsTriggerHolder;
    Ref<AudioSource> CrowdAudio;

    // The stunt parameters the rider's animation reacts to, as last set here.
    bool StuntTrigger1 = false;
    bool StuntTrigger2 = false;

    void EndStunt();
    void CheckCrowd();

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    void SetParameter(const char* parameter, bool value);
    Ref<BikeControl> bike_;
    bool running_ = false;
};

}  // namespace nr
