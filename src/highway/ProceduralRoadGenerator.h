#pragma once
#include <vector>

#include "highway/TransitionObjects.h"
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"

namespace nr {

// The endless road: keeps the segment behind the rider, the one under it and the one ahead.
// When the rider enters a segment the next one is attached at its far end; every 25 s of game
// time the next one attached is the transition piece into the following scenery theme, so the
// themes come round in the order 0, 1, 2, 0, ... Lives on the object named
// "ProceduralTrackGenerator", where the segments find it.
class ProceduralRoadGenerator : public Component {
    NR_COMPONENT(ProceduralRoadGenerator, Component);

public:
    static constexpr float kTransitionInterval = 25.0f;  // s of game time

    Ref<GameObject> PreviousRoadObject;
    Ref<GameObject> CurrentRoadObject;
    Ref<GameObject> NextRoadObject;
    std::vector<TransitionObjects> RoadTransitionObjects;
    float TransitionTime = 0.0f;
    bool DoTransitionNow = false;
    int TransitionNumber = 0;

    // Attaches the next segment at the far end of the current one.
    void InstantiateNextRoadObject();
    // Removes the segment behind the rider, if there is one.
    void DestroyPreviousRoadObject();
    // The transition clock for one frame of `dt` seconds of scaled time.
    void TickTransitionClock(float dt);

    void Update() override;
};

}  // namespace nr
