#pragma once
#include "bike/BikeAnimation.h"
#include "bike/InfiniteModeCalls.h"

namespace nr {

// The rider of the endless-highway bike and the endless mode's crash detector: a sphere swept
// ahead of the bike and two short side rays declare a crash when they hit traffic or the
// roadside above a speed of 25; each crash is counted once as a lost life and the third ends
// the run. Riding, IK, ragdoll and re-seating work as for the career rider.
class BikerAnimationInfiniteMode : public BikeAnimation {
    NR_COMPONENT(BikerAnimationInfiniteMode, BikeAnimation);

public:
    static BikerAnimationInfiniteMode* Instance;
    // The endless-highway controller, installed by the highway module.
    static InfiniteModeCalls calls;

    Ref<GameObject> eventPointLeft;
    Ref<GameObject> eventPointRight;
    float OriginalCameraDistance = 0.0f;
    float sphereRadius = 0.5f;  // m
    float maxDistance = 0.8f;   // m
    int CrashCount = 0;
    bool CrashCounted = false;

    void ChangeCameraSmooth();
    // Ends the rest after a crash now: the rider back on the bike and the bike back in the
    // respawn lane, as when the rest time runs out (the revive after a failed run).
    void RecoverNow();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The probes of one frame (public so each can be checked alone).
    void DetectCrash();

private:
    Vector3 ProbeDirection(const GameObject* point) const;
    void Crash();
    void BackOnTheRoad();
};

}  // namespace nr
