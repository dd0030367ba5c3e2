#pragma once
#include "platform/object/FieldCodecRefs.h"

namespace nr {

class lookAtDest;

// The parent of a level's checkpoints, its children in riding order. Keeps the guide arrow on
// the next checkpoint, then on the finish.
class Checkpoints : public Component {
    NR_COMPONENT(Checkpoints, Component);

public:
    Ref<lookAtDest> arrowScript;
    int counter = 0;  // index of the first target child

    // Aims the arrow past the checkpoint just taken (still a child when this runs).
    void changeTarget();

    void Start() override;

private:
    lookAtDest* Arrow();
};

}  // namespace nr
