#pragma once
#include "platform/object/FieldCodecRefs.h"

namespace nr {

class Checkpoints;
class lookAtDest;

// One checkpoint of a level: its trigger is live only while the arrow points at it, so
// checkpoints are taken in order; passing it moves the respawn point here.
class enterCheckpoint : public Component {
    NR_COMPONENT(enterCheckpoint, Component);

public:
    Ref<lookAtDest> arrowScript;
    Ref<Checkpoints> checkpoints;
    Ref<GameObject> CPSoundEffect;  // switched on when passed

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

private:
    bool passed_ = false;
};

}  // namespace nr
