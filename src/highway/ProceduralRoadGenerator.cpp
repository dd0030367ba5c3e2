/*
 * Attaches road segments one at a time, each at the pose the current segment's trigger controller
 * gives. A clock on scaled time only raises a flag; the next attach call consumes it by placing a
 * transition piece instead of a plain one and moving on to the next theme. Whoever calls in must
 * keep the current and previous references up to date, since attaching writes only the next one.
 */
#include "highway/ProceduralRoadGenerator.h"

#include "highway/TransitionTriggerController.h"
#include "platform/object/Debug.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"

namespace nr {

void ProceduralRoadGenerator::Reflect(TypeBuilder<ProceduralRoadGenerator>& t) {
    t.Field("PreviousRoadObject", &ProceduralRoadGenerator::PreviousRoadObject);
    t.Field("CurrentRoadObject", &ProceduralRoadGenerator::CurrentRoadObject);
    t.Field("NextRoadObject", &ProceduralRoadGenerator::NextRoadObject);
    t.Field("RoadTransitionObjects", &ProceduralRoadGenerator::RoadTransitionObjects);
    t.Field("TransitionTime", &ProceduralRoadGenerator::TransitionTime);
    t.Field("DoTransitionNow", &ProceduralRoadGenerator::DoTransitionNow);
    t.Field("TransitionNumber", &ProceduralRoadGenerator::TransitionNumber);
    t.Method("InstantiateNextRoadObject", &ProceduralRoadGenerator::InstantiateNextRoadObject);
    t.Method("DestroyPreviousRoadObject", &ProceduralRoadGenerator::DestroyPreviousRoadObject);
}

void ProceduralRoadGenerator::TickTransitionClock(float dt) {
    // The limit is tested before the step is added: with 0.5 s frames the clock goes from 25.0 to
    // 25.5, and the frame after that raises the flag and restarts from zero, dropping the excess.
    if (TransitionTime <= kTransitionInterval) {
        TransitionTime += dt;
    } else {
        DoTransitionNow = true;
        TransitionTime = 0.0f;
    }
}

void ProceduralRoadGenerator::Update() { TickTransitionClock(Time::deltaTime); }

void ProceduralRoadGenerator::InstantiateNextRoadObject() {
    // Both early returns leave the transition flag set, so a due transition waits for the next
    // call that succeeds.
    if (TransitionNumber < 0 || TransitionNumber >= static_cast<int>(RoadTransitionObjects.size())) {
        Debug::LogError("ProceduralRoadGenerator: no theme " + std::to_string(TransitionNumber) + " in the cycle");
        return;
    }
    GameObject* current = CurrentRoadObject;
    TransitionTriggerController* at =
        current ? current->GetComponentInChildren<TransitionTriggerController>(true) : nullptr;
    if (!at || !at->SpawnLocation) {
        Debug::LogError("ProceduralRoadGenerator: the current segment has no spawn location");
        return;
    }
    const TransitionObjects& entry = RoadTransitionObjects[static_cast<size_t>(TransitionNumber)];
    Transform* pose = at->SpawnLocation->transform();
    if (DoTransitionNow) {
        // The piece comes from the theme being left, as the number moves on only afterwards: with
        // 0 the transition of entry 0 is placed, and the plain segments that follow come from
        // entry 1.
        NextRoadObject = gameObject()->world()->Instantiate(entry.TransitionObject, pose->position(), pose->rotation());
        DoTransitionNow = false;
        // Only the first three themes take part in the cycle.
        TransitionNumber = TransitionNumber > 1 ? 0 : TransitionNumber + 1;
    } else {
        NextRoadObject = gameObject()->world()->Instantiate(entry.RoadObject, pose->position(), pose->rotation());
    }
}

void ProceduralRoadGenerator::DestroyPreviousRoadObject() {
    if (GameObject* p = PreviousRoadObject) Object::Destroy(p);
    // Cleared so that a repeated call finds nothing to destroy.
    PreviousRoadObject = nullptr;
}

}  // namespace nr
