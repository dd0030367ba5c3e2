#pragma once
#include <vector>

#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"
#include "platform/object/TemplateRef.h"

namespace nr {

class Collider;
class ProceduralRoadGenerator;

// The entry trigger of one road segment. The rider driving in makes this segment the current
// one and attaches the next; anything leaving it removes the segment behind (unless the run
// has just failed, so the road under a crashed rider stays). When created it populates the
// segment's traffic, one car per spawn point (the first segment waits 35 s, while the intro
// plays).
class TransitionTriggerController : public Component {
    NR_COMPONENT(TransitionTriggerController, Component);

public:
    static constexpr float kFirstTrackTrafficDelay = 35.0f;  // s of scaled time
    static constexpr float kSpawnClearance = 2.6f;           // m round a spawn point free of cars

    Ref<ProceduralRoadGenerator> ProceduralRoad;
    Ref<GameObject> ParentObject;                // this segment's root
    Ref<GameObject> SpawnLocation;               // where the following segment attaches
    std::vector<Ref<GameObject>> Spawners;       // traffic spawn points
    std::vector<TemplateRef> Cars;               // car template per spawn point (same index)
    std::vector<Ref<GameObject>> InitiatedCars;  // the cars this segment spawned
    int Indexer = 0;
    bool FirstTrack = false;
    // m of its lane ahead of and behind a spawn point that must be free of cars for a car to be
    // made there. Traffic keeps its distance, so cars made onto a queue would only lengthen it.
    float laneRoom = 60.0f;

    void SpawnTrafficCars();
    // Whether a traffic car already stands within kSpawnClearance of `at`.
    static bool SpotTaken(const Vector3& at);
    // Whether a traffic car is in the lane of `at` within `room` metres ahead or behind.
    static bool LaneBusy(const Vector3& at, float room);

    void Awake() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};

}  // namespace nr
