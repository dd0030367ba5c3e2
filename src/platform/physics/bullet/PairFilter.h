#pragma once
#include <btBulletCollisionCommon.h>

namespace nr::physics {

struct ColliderRecord;

// Decides which pairs of objects Bullet tests: never two static ones, never two colliders of
// one body, only pairs whose layers collide and that are not ignored, and between non-moving
// kinds only when a trigger is involved.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

    // Whether two colliders may touch (layers, ignore pairs, same body).
    static bool Allowed(const ColliderRecord* a, const ColliderRecord* b);
    // The collider behind a shape wrapper seen inside Bullet's collision code.
    static ColliderRecord* FromWrapper(const btCollisionObjectWrapper* w);
    // Hooks the compound-child filter and the material combination into Bullet (once).
    static void InstallCallbacks();
};

}  // namespace nr::physics
