/*
 * Answers spatial queries against the Bullet world: nearest and all ray hits, sphere sweeps,
 * sphere overlaps and a coarse bounds search. Each query first runs Sync if the structure is
 * dirty, then has Bullet offer objects to a small callback. Filtering happens twice:
 * needsCollision judges a whole object by its ObjectOwner, and addSingleResult finds the actual
 * ColliderRecord and asks Accepts. Ray and sweep hits are kept in Found as fractions of the cast,
 * which Fill turns into distances. Raycast and CollidersInBounds gather into member buffers, so
 * calls to the same one must not overlap on one world.
 */
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/PairFilter.h"
#include "platform/physics/bullet/PhysicsWorld.h"

namespace nr {

using namespace physics;

namespace {

// Casts longer than this are shortened: Bullet loses precision on huge segments (m).
constexpr float kMaxCast = 1.0e5f;

// An object's user pointer holds an ObjectOwner, while a shape's user pointer holds the
// ColliderRecord itself, so the two must not be mixed up. Objects with a null owner are skipped by
// the queries.
const ObjectOwner* OwnerOf(const btCollisionObject* o) { return static_cast<const ObjectOwner*>(o->getUserPointer()); }

// One hit, in world space. A null collider means nothing was hit, and point and normal mean
// nothing until it is set. The fraction runs from 0 at the start of the cast to 1 at its end.
struct Found {
    ColliderRecord* collider = nullptr;
    float fraction = 1.0f;
    btVector3 point, normal;
    int triangle = -1;
};

// Keeps either the closest hit in best or every accepted hit in hits, depending on all_. It holds
// the query by reference, so it must not outlive the call that created it.
class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const PhysicsWorld& w, const PhysicsWorld::Query& q, const btVector3& from, const btVector3& to,
                bool all)
        : w_(w), q_(q), from_(from), to_(to), all_(all) {
        // The exact GJK cast: the default one is off by up to a collision margin on boxes.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectOwner* o = OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!o) return false;
        if (q_.excludeBody && o->body == q_.excludeBody) return false;
        // A body's compound has no single collider to judge, so it passes here and its children
        // are filtered one by one in addSingleResult.
        return !o->collider || w_.Accepts(q_, o->collider);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = w_.Resolve(r.m_collisionObject, index);
        // Returning the unchanged fraction discards this hit without shortening the ray, so a
        // rejected collider never hides one behind it.
        if (!c || !w_.Accepts(q_, c)) return m_closestHitFraction;
        Found f;
        f.collider = c;
        f.fraction = r.m_hitFraction;
        f.point = from_.lerp(to_, r.m_hitFraction);
        f.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        f.normal.safeNormalize();
        // For a body's compound the index served to pick the child collider, so it is passed on as
        // a triangle only when the object belongs to one collider.
        if (OwnerOf(r.m_collisionObject)->collider) f.triangle = index;
        if (all_) {
            hits.push_back(f);
            // The limit stays at its starting value, so hits farther along are still reported.
            // Returning the hit fraction here would drop them.
            return m_closestHitFraction;
        }
        best = f;
        // Raycast compares this pointer before and after each object to learn whether a hit was
        // accepted, so it may be set only together with best.
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    Found best;
    std::vector<Found> hits;

private:
    const PhysicsWorld& w_;
    const PhysicsWorld::Query& q_;
    btVector3 from_, to_;
    bool all_;
};

// Closest-hit callback for a moving convex shape. It filters as RayCallback does, but has no mode
// for collecting all hits.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const PhysicsWorld& w, const PhysicsWorld::Query& q) : w_(w), q_(q) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectOwner* o = OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!o) return false;
        if (q_.excludeBody && o->body == q_.excludeBody) return false;
        return !o->collider || w_.Accepts(q_, o->collider);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Already overlapping at the start: not a hit of the sweep.
        if (r.m_hitFraction <= 1e-6f) return m_closestHitFraction;
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = w_.Resolve(r.m_hitCollisionObject, index);
        if (!c || !w_.Accepts(q_, c)) return m_closestHitFraction;
        best.collider = c;
        best.fraction = r.m_hitFraction;
        // Despite its name, Bullet delivers m_hitPointLocal in world space, so it needs no
        // transform, unlike the normal below.
        best.point = r.m_hitPointLocal;
        best.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        best.normal.safeNormalize();
        if (OwnerOf(r.m_hitCollisionObject)->collider) best.triangle = index;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    Found best;

private:
    const PhysicsWorld& w_;
    const PhysicsWorld::Query& q_;
};

// Collects the colliders touching a probe object. Bullet reports each contact point separately,
// and the map keyed by collider id folds these into one entry per collider, in ascending id order.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const PhysicsWorld& w, const PhysicsWorld::Query& q, const btCollisionObject* probe)
        : w_(w), q_(q), probe_(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectOwner* o = OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!o) return false;
        if (q_.excludeBody && o->body == q_.excludeBody) return false;
        return !o->collider || w_.Accepts(q_, o->collider);
    }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // The probe can arrive on either side of the pair, so the other side is found by comparing
        // with probe_.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe_ ? w1 : w0;
        ColliderRecord* c = PairFilter::FromWrapper(other);
        if (c && w_.Accepts(q_, c)) found[c->id] = c->collider;
        return 0;
    }

    std::map<uint64_t, Collider*> found;

private:
    const PhysicsWorld& w_;
    const PhysicsWorld::Query& q_;
    const btCollisionObject* probe_;
};

// Gathers the broadphase's candidates for a ray in the order its tree yields them, with the
// same ray set-up Bullet's own world ray test uses, so the same leaves come back.
class CandidateRay : public btBroadphaseRayCallback {
public:
    CandidateRay(const btVector3& from, const btVector3& to, std::vector<const btBroadphaseProxy*>& out) : out_(out) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along gets a huge inverse instead of a division by
            // zero. The signs then tell the tree test which face of a box the ray meets first on
            // each axis.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // With dir at unit length this is the length of the segment, which stops the tree walk at
        // its end. Normalizing requires that from and to differ.
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        out_.push_back(proxy);
        return true;
    }

private:
    std::vector<const btBroadphaseProxy*>& out_;
};

// Where along from + t·delta (t in [0, 1]) the segment enters the box lo..hi grown by `grow`
// on every side; false when it misses the grown box.
bool SegmentEntersBox(const btVector3& from, const btVector3& delta, const btVector3& lo, const btVector3& hi,
                      float grow, float& entry) {
    // Clips the segment against one pair of faces at a time. With from.x = 0, delta.x = 10, a box
    // from 4 to 6 and grow 0.5, the faces lie at 3.5 and 6.5, which gives t from 0.35 to 0.65 and
    // an entry of 0.35. A start inside the box gives 0.
    float t0 = 0.0f, t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        float a = lo[i] - grow, b = hi[i] + grow;
        // The segment is parallel to these faces, so it is either between them for its whole
        // length or misses. Dividing by the tiny delta would give useless values.
        if (std::fabs(delta[i]) < 1e-12f) {
            if (from[i] < a || from[i] > b) return false;
            continue;
        }
        float inv = 1.0f / delta[i];
        float ta = (a - from[i]) * inv, tb = (b - from[i]) * inv;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    entry = t0;
    return true;
}

// A fraction along the ray below which the object cannot report a hit, or false when the ray
// cannot reach it at all. Bullet's convex cast stops within 1 mm of a surface, so the bounds
// are grown by a centimetre (plus float slack at large coordinates) and never cut off a hit
// Bullet would report.
bool HitLowerBound(const btCollisionObject* o, const btBroadphaseProxy* proxy, const btVector3& from,
                   const btVector3& to, float& bound) {
    const btVector3 delta = to - from;
    btVector3 far = from.absolute();
    far.setMax(to.absolute());
    // The slack grows with the largest coordinate of either end: at 1000 m it is 0.01 + 0.01 =
    // 0.02 m.
    float slack = 0.01f + 1e-5f * std::max({far.x(), far.y(), far.z()});
    const btCollisionShape* shape = o->getCollisionShape();
    // A lone box is tested in its own frame, which is tighter than its world bounds when it is
    // rotated. A rigid transform leaves fractions along the segment unchanged, so this bound
    // compares directly with those from the world-space branch. Compounds and other shapes use the
    // broadphase bounds.
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btTransform& t = o->getWorldTransform();
        btVector3 localFrom = t.invXform(from);
        btVector3 localDelta = t.getBasis().transpose() * delta;
        btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        return SegmentEntersBox(localFrom, localDelta, -half, half, slack, bound);
    }
    return SegmentEntersBox(from, delta, proxy->m_aabbMin, proxy->m_aabbMax, slack, bound);
}

// Length must be the shortened cast length, since fractions refer to it: 0.25 of a 40 m cast is 10
// m. A null hit means the caller only wants the yes or no. The collider in f must be set.
void Fill(const Found& f, float length, RaycastHit* hit) {
    if (!hit) return;
    hit->point = ToNr(f.point);
    hit->normal = ToNr(f.normal);
    hit->distance = f.fraction * length;
    hit->collider = f.collider->collider;
    hit->triangleIndex = f.triangle;
}

}  // namespace

// The one filter shared by all the queries. A record must be live with a shape and a collider,
// then pass the layer mask, the trigger setting, the excluded body and, when q.self is given, that
// collider's own collision rules.
bool PhysicsWorld::Accepts(const Query& q, const ColliderRecord* c) const {
    if (!c->live || !c->shape || !c->collider) return false;
    // Masking to 0..31 keeps the shift below valid. Layer 5 passes a mask of 32, because 32 >> 5
    // leaves bit 0 set.
    int layer = c->collider->gameObject()->layer & 31;
    if (!((static_cast<unsigned>(q.mask) >> layer) & 1u)) return false;
    bool triggers = q.triggers == QueryTriggerInteraction::Collide ||
                    (q.triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    if (c->isTrigger && !triggers) return false;
    if (q.excludeBody && c->body == q.excludeBody) return false;
    // With self set, the query sees only what that collider could collide with: not itself, not
    // layers its own layer ignores, and not the ids on its ignore list.
    if (q.self) {
        if (q.self == c->collider) return false;
        if (!Physics::LayersCollide(q.self->gameObject()->layer, layer)) return false;
        const auto& ig = q.self->ignored_;
        if (std::find(ig.begin(), ig.end(), c->id) != ig.end()) return false;
    }
    return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, const Query& q,
                           RaycastHit* hit) {
    if (structureDirty_) Sync(false);
    Vector3 d = dir.Normalized();
    float length = std::min(maxDistance, kMaxCast);
    // The negated comparison also turns away a NaN distance, which std::min passes through. An
    // infinite distance has already become kMaxCast.
    if (d.SqrMagnitude() == 0.0f || !(length > 0.0f)) return false;
    btVector3 from = ToBt(origin), to = ToBt(origin + d * length);
    RayCallback cb(*this, q, from, to, false);
    // The answer is Bullet's own closest hit: the smallest fraction any candidate reports, and
    // on a tie the candidate its broadphase yields first. Candidates are tried nearest bound
    // first and the rest skipped once no bound is below the hit found, so most rays run the
    // narrow phase on one object instead of every object whose bounds the ray crosses.
    rayCandidates_.clear();
    CandidateRay gather(from, to, rayCandidates_);
    world_->getBroadphase()->rayTest(from, to, gather);
    rayOrder_.clear();
    for (size_t i = 0; i < rayCandidates_.size(); ++i) {
        const btBroadphaseProxy* proxy = rayCandidates_[i];
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        float bound = 0.0f;
        // Filtering before the bound is computed keeps refused objects out of the sort. The
        // narrow-phase calls below do not ask needsCollision, so this check has to happen here.
        if (!cb.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) continue;
        if (!HitLowerBound(o, proxy, from, to, bound)) continue;
        // The index records the order in which the broadphase yielded the candidate, and the tie
        // rule in the loop depends on it.
        rayOrder_.push_back({bound, static_cast<int>(i)});
    }
    std::sort(rayOrder_.begin(), rayOrder_.end(), [](const RayCandidate& a, const RayCandidate& b) {
        return a.bound != b.bound ? a.bound < b.bound : a.index < b.index;
    });
    btTransform fromT, toT;
    fromT.setIdentity();
    fromT.setOrigin(from);
    toT.setIdentity();
    toT.setOrigin(to);
    int bestIndex = -1;
    for (const RayCandidate& c : rayOrder_) {
        float best = cb.m_closestHitFraction;
        // Only a strictly greater bound ends the search. An equal one might still tie with the hit
        // and come from an earlier index. Until something is hit, every candidate is tried.
        if (bestIndex >= 0 && c.bound > best) break;
        // An equal fraction from a candidate yielded earlier wins, as in a walk in tree order.
        if (bestIndex >= 0 && c.index < bestIndex) cb.m_closestHitFraction = std::nextafter(best, 2.0f);
        auto* o = const_cast<btCollisionObject*>(
            static_cast<const btCollisionObject*>(rayCandidates_[static_cast<size_t>(c.index)]->m_clientObject));
        const btCollisionObject* previous = cb.m_collisionObject;
        btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(), cb);
        // A changed pointer means this object supplied the new closest hit. Otherwise the limit is
        // put back, or the raised value would carry over to later candidates.
        if (cb.m_collisionObject != previous) bestIndex = c.index;
        else cb.m_closestHitFraction = best;
    }
    if (!cb.best.collider) return false;
    Fill(cb.best, length, hit);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance,
                                                 const Query& q) {
    if (structureDirty_) Sync(false);
    std::vector<RaycastHit> out;
    Vector3 d = dir.Normalized();
    float length = std::min(maxDistance, kMaxCast);
    if (d.SqrMagnitude() == 0.0f || !(length > 0.0f)) return out;
    btVector3 from = ToBt(origin), to = ToBt(origin + d * length);
    RayCallback cb(*this, q, from, to, true);
    // Every hit is wanted, so nothing can be skipped by bound and Bullet's own world test does the
    // walk.
    world_->rayTest(from, to, cb);
    // Sorts nearest first, then by collider id on equal fractions. Hits on the same collider are
    // not merged, and equal ones keep the order in which they were reported.
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const Found& a, const Found& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id < b.collider->id;
    });
    for (const Found& f : cb.hits) {
        RaycastHit h;
        Fill(f, length, &h);
        out.push_back(h);
    }
    return out;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& dir, float maxDistance,
                              const Query& q, RaycastHit* hit) {
    if (structureDirty_) Sync(false);
    Vector3 d = dir.Normalized();
    float length = std::min(maxDistance, kMaxCast);
    if (d.SqrMagnitude() == 0.0f || !(length > 0.0f) || !(radius > 0.0f)) return false;
    btSphereShape sphere(radius);
    btTransform from = Pose(origin, Quaternion::identity()), to = Pose(origin + d * length, Quaternion::identity());
    SweepCallback cb(*this, q);
    world_->convexSweepTest(&sphere, from, to, cb, 0.0f);
    if (!cb.best.collider) return false;
    // The distance is how far the sphere's centre travelled, while the point is the contact on the
    // surface.
    Fill(cb.best, length, hit);
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& pos, float radius, const Query& q) {
    if (structureDirty_) Sync(false);
    std::vector<Collider*> out;
    if (!(radius > 0.0f)) return out;
    btSphereShape sphere(radius);
    // The probe is never added to the world. It and its shape live on the stack for the length of
    // the contact test.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(Pose(pos, Quaternion::identity()));
    OverlapCallback cb(*this, q, &probe);
    world_->contactTest(&probe, cb);
    for (auto& [id, c] : cb.found) out.push_back(c);
    return out;
}

// Appends to out without clearing it. Only broadphase bounds are tested, so results may lie
// outside lo..hi, and a body whose bounds touch the box offers all its accepted solid colliders,
// even distant ones.
void PhysicsWorld::CollidersInBounds(const Vector3& lo, const Vector3& hi, const Query& q,
                                     std::vector<Physics::Candidate>& out) {
    if (structureDirty_) Sync(false);
    struct Gather : btBroadphaseAabbCallback {
        explicit Gather(std::vector<const btBroadphaseProxy*>& to) : out(to) {}
        bool process(const btBroadphaseProxy* proxy) override {
            out.push_back(proxy);
            return true;
        }
        std::vector<const btBroadphaseProxy*>& out;
    };
    auto add = [&out](const ColliderRecord& c, const btTransform& pose) {
        Physics::Candidate k;
        k.collider = c.collider;
        // Only boxes carry their exact pose and size. Other shapes leave those fields at their
        // defaults.
        if (c.shape && c.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            k.box = true;
            k.center = ToNr(pose.getOrigin());
            k.rotation = ToNr(pose.getRotation());
            k.halfExtents = ToNr(static_cast<const btBoxShape*>(c.shape.get())->getHalfExtentsWithMargin());
        }
        out.push_back(k);
    };
    boundsCandidates_.clear();
    Gather gather(boundsCandidates_);
    // Min and Max put the corners in order, so lo and hi may be given in mixed order.
    world_->getBroadphase()->aabbTest(ToBt(Vector3::Min(lo, hi)), ToBt(Vector3::Max(lo, hi)), gather);
    for (const btBroadphaseProxy* proxy : boundsCandidates_) {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ObjectOwner* o = OwnerOf(object);
        if (!o) continue;
        if (o->collider) {
            if (Accepts(q, o->collider)) add(*o->collider, object->getWorldTransform());
            continue;
        }
        // A rigid body's compound: each of its solid colliders.
        if (o->body && o->body != q.excludeBody && o->body->compound)
            for (const ColliderRecord* c : o->body->solids)
                if (Accepts(q, c))
                    add(*c, object->getWorldTransform() * o->body->compound->getChildTransform(c->childIndex));
    }
}

}  // namespace nr
