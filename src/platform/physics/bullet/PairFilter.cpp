/*
 * Decides which pairs Bullet goes on to collide, and mixes the materials of the contacts that
 * result. The broadphase test judges whole objects by the ObjectOwner in their user pointer. A
 * pair that involves a compound can pass there with its layers unchecked, and ChildPair then
 * judges its colliders through the same Allowed rules. CombineMaterials runs last, once per new
 * contact point, and needs FromWrapper to get from Bullet's wrappers back to colliders.
 */
#include "platform/physics/bullet/PairFilter.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/bullet/BodyRecord.h"
#include "platform/physics/bullet/ColliderRecord.h"

namespace nr::physics {

namespace {

const ObjectOwner* OwnerOf(const btCollisionObject* o) { return static_cast<const ObjectOwner*>(o->getUserPointer()); }

bool ChildPair(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const ColliderRecord*>(s0->getUserPointer());
    auto* b = static_cast<const ColliderRecord*>(s1->getUserPointer());
    // A shape that carries no record cannot be judged here, so its pair goes through.
    if (!a || !b) return true;
    return PairFilter::Allowed(a, b);
}

bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    ColliderRecord* a = PairFilter::FromWrapper(w0);
    ColliderRecord* b = PairFilter::FromWrapper(w1);
    // Unless both sides resolve to a collider, the point keeps the values Bullet combined itself.
    // Otherwise each value is the plain mean: frictions of 0.6 and 0.2 give 0.4.
    if (a && b && a->collider && b->collider) {
        const PhysicMaterial& m0 = a->collider->material;
        const PhysicMaterial& m1 = b->collider->material;
        cp.m_combinedFriction = 0.5f * (m0.dynamicFriction + m1.dynamicFriction);
        cp.m_combinedRestitution = 0.5f * (m0.bounciness + m1.bounciness);
    }
    return true;
}

}  // namespace

bool PairFilter::Allowed(const ColliderRecord* a, const ColliderRecord* b) {
    if (a == b) return false;
    // Static colliders all have a null body, so without the null test two of them would count as
    // parts of one body.
    if (a->body && a->body == b->body) return false;
    if (!Physics::LayersCollide(a->layer, b->layer)) return false;
    // Only a's list is searched, so the answer is the same in both argument orders only if each
    // collider lists the other.
    const auto& ig = a->collider->ignored_;
    if (!ig.empty() && std::find(ig.begin(), ig.end(), b->id) != ig.end()) return false;
    return true;
}

ColliderRecord* PairFilter::FromWrapper(const btCollisionObjectWrapper* w) {
    if (auto* c = static_cast<ColliderRecord*>(w->getCollisionShape()->getUserPointer())) return c;
    const ObjectOwner* o = OwnerOf(w->getCollisionObject());
    if (!o) return nullptr;
    if (o->collider) return o->collider;
    // With several solids the owner alone can't tell which one was touched, so the result is null.
    if (o->body && o->body->solids.size() == 1) return o->body->solids[0];
    return nullptr;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const ObjectOwner* a = OwnerOf(o0);
    const ObjectOwner* b = OwnerOf(o1);
    if (!a || !b) return false;
    if (!a->body && !b->body) return false;
    if (a->body && a->body == b->body) return false;
    bool trigger = (a->collider && a->collider->isTrigger) || (b->collider && b->collider->isTrigger);
    // A kinematic body does not count as moving, so against a static collider or another kinematic
    // body it needs a trigger on one side.
    bool moving = (a->body && !a->body->kinematic) || (b->body && !b->body->kinematic);
    if (!trigger && !moving) return false;
    if (a->collider && b->collider) return Allowed(a->collider, b->collider);
    // A compound's colliders are filtered one by one inside Bullet (ChildPair).
    return true;
}

void PairFilter::InstallCallbacks() {
    // These hooks are Bullet globals shared by every world in the process; installing them again
    // just stores the same values.
    gCompoundChildShapePairCallback = &ChildPair;
    gCompoundCompoundChildShapePairCallback = &ChildPair;
    gContactAddedCallback = &CombineMaterials;
    // A body at rest for a second falls asleep (Bullet's default is two).
    gDeactivationTime = 1.0f;
}

}  // namespace nr::physics
