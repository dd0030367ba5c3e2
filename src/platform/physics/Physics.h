#pragma once
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace nr {

class Collider;

// Scene-wide physics settings and queries on the current world's physics. Queries see colliders
// where the last fixed step (or SyncTransforms) left them. Masks are bit masks of layers.
struct Physics {
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = AllLayers;

    // Gravity in m/s², applied at each step to bodies that use gravity.
    static Vector3 gravity;
    // Whether queries with QueryTriggerInteraction::UseGlobal report triggers.
    static bool queriesHitTriggers;

    // Nearest hit along a ray within maxDistance (m); the direction need not be normalised.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along a ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Nearest hit on the segment from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere of `radius` from origin; the hit distance is how far its centre travelled.
    // Colliders the sphere already overlaps at the start are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere, in a stable order (by instance id).
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                                int layerMask = DefaultRaycastLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // A collider found by its bounds; for a box, the box as the physics world has it (where the
    // last fixed step or SyncTransforms left it), scale included.
    struct Candidate {
        Collider* collider = nullptr;
        bool box = false;
        Vector3 center;
        Quaternion rotation;
        Vector3 halfExtents;
    };
    // Appends to `out` the colliders whose broadphase bounds overlap the box lo..hi: the bounds
    // alone, no test of the shapes (a caller tests the ones it knows), in a stable order. Cheap
    // enough to gather what a handful of short rays around one place could meet.
    static void CollidersInBounds(const Vector3& lo, const Vector3& hi, std::vector<Candidate>& out,
                                  int layerMask = DefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Stops (or restores) contacts between two colliders; kept while both live.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);
    // Stops (or restores) contacts between two layers on top of the project's collision matrix.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Whether two layers collide: the project matrix less the run-time ignores.
    static bool LayersCollide(int layer1, int layer2);
    // Brings collider poses up to date with the Transforms now, for queries right after a move.
    static void SyncTransforms();
};

}  // namespace nr
