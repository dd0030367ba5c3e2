#include "highway/TransitionTriggerController.h"

#include <cmath>

#include "highway/InfiniteModeGameController.h"
#include "highway/ProceduralRoadGenerator.h"
#include "highway/TrafficCarMovement.h"
#include "platform/object/Debug.h"
#include "platform/object/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace nr {

void TransitionTriggerController::Reflect(TypeBuilder<TransitionTriggerController>& t) {
    t.Field("ProceduralRoad", &TransitionTriggerController::ProceduralRoad);
    t.Field("ParentObject", &TransitionTriggerController::ParentObject);
    t.Field("SpawnLocation", &TransitionTriggerController::SpawnLocation);
    t.Field("Spawners", &TransitionTriggerController::Spawners);
    t.Field("Cars", &TransitionTriggerController::Cars);
    t.Field("InitiatedCars", &TransitionTriggerController::InitiatedCars);
    t.Field("Indexer", &TransitionTriggerController::Indexer);
    t.Field("FirstTrack", &TransitionTriggerController::FirstTrack);
    t.Field("laneRoom", &TransitionTriggerController::laneRoom);
    t.Method("SpawnTrafficCars", &TransitionTriggerController::SpawnTrafficCars);
}

void TransitionTriggerController::Awake() {
    if (GameObject* g = gameObject()->world()->Find("ProceduralTrackGenerator"))
        ProceduralRoad = g->GetComponent<ProceduralRoadGenerator>();
    if (!ProceduralRoad) Debug::LogError("TransitionTriggerController: no ProceduralTrackGenerator in the scene");
    if (FirstTrack) Invoke("SpawnTrafficCars", kFirstTrackTrafficDelay);
    else SpawnTrafficCars();
}

void TransitionTriggerController::SpawnTrafficCars() {
    // No car templates at all is a road without traffic; a shorter list than the spawn points
    // is a fault of the segment's data and populates nothing.
    if (Cars.empty()) return;
    if (Cars.size() < Spawners.size()) {
        Debug::LogError("TransitionTriggerController on \"" + gameObject()->name +
                        "\": " + std::to_string(Spawners.size()) + " spawn points but " + std::to_string(Cars.size()) +
                        " car templates");
        return;
    }
    World* w = gameObject()->world();
    for (size_t i = 0; i < Spawners.size(); ++i) {
        size_t at = static_cast<size_t>(Indexer);
        if (at >= Spawners.size()) break;
        if (GameObject* p = Spawners[at];
            p && !SpotTaken(p->transform()->position()) && !LaneBusy(p->transform()->position(), laneRoom))
            if (GameObject* car = w->Instantiate(Cars[at], p->transform()->position(), p->transform()->rotation()))
                InitiatedCars.push_back(car);
        if (Indexer < static_cast<int>(Spawners.size())) ++Indexer;
    }
}

bool TransitionTriggerController::SpotTaken(const Vector3& at) {
    // A car is never made inside another: where traffic from earlier segments has bunched up
    // over a spawn point, that point stays empty this time.
    for (Collider* c : Physics::OverlapSphere(at + Vector3::up() * 0.8f, kSpawnClearance, Physics::AllLayers,
                                              QueryTriggerInteraction::Ignore))
        if (c->CompareTag("TrafficCar") || c->transform()->root()->gameObject()->CompareTag("TrafficCar")) return true;
    return false;
}

bool TransitionTriggerController::LaneBusy(const Vector3& at, float room) {
    if (room <= 0.0f) return false;
    for (const TrafficCarMovement* car : TrafficCarMovement::Live()) {
        const Bounds b = car->WorldBox();
        // Across the road the car's body reaches into the lane of `at` (lanes are 4 m wide).
        if (std::fabs(b.center.z - at.z) >= b.extents.z + 1.0f) continue;
        if (std::fabs(b.center.x - at.x) - b.extents.x < room) return true;
    }
    return false;
}

void TransitionTriggerController::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Player") || !ProceduralRoad) return;
    ProceduralRoadGenerator& g = *ProceduralRoad;
    // A rider whose body has several colliders enters once per collider; only the first entry
    // moves the road on, or the segment under the rider would become the one behind it.
    if (g.CurrentRoadObject.get() == ParentObject.get()) return;
    g.PreviousRoadObject = g.CurrentRoadObject;
    g.CurrentRoadObject = ParentObject;
    g.InstantiateNextRoadObject();
}

void TransitionTriggerController::OnTriggerExit(Collider* /*other*/) {
    if (!ProceduralRoad) return;
    if (InfiniteModeGameController* c = InfiniteModeGameController::Instance; c && c->LevelHasFailed) return;
    ProceduralRoad->DestroyPreviousRoadObject();
}

}  // namespace nr
