/*
 * Turns the contact points Bullet holds after a step into trigger and collision calls on
 * components. GatherContacts folds the points into one state per pair of colliders, compares these
 * with pairs_ from the step before and passes the resulting Enter, Stay and Exit events to
 * Dispatch, which has Deliver call both sides. EndPairsOf ends the pairs of a single collider
 * outside that comparison. Since the calls can themselves end pairs, stepping_ and dispatching_
 * make such exits wait in pendingExits_ until Dispatch drains them.
 */
#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/PhysicsWorld.h"

namespace nr {

using namespace physics;

namespace {

// Contact points closer than this count as touching (m); Bullet keeps points a little apart.
constexpr float kTouchDistance = 0.01f;

// Velocity of the body at world point p, from the record's preLinear and preAngular, since the
// solver has already changed Bullet's own velocities by now. With linear (2, 0, 0), angular (0, 0,
// 3) and p one unit along x from the centre of mass, the result is (2, 3, 0). No body means a
// standstill.
btVector3 PointVelocity(const BodyRecord* b, const btVector3& p) {
    if (!b || !b->body) return {0, 0, 0};
    btVector3 rel = p - b->body->getCenterOfMassPosition();
    return b->preLinear + b->preAngular.cross(rel);
}

}  // namespace

// An object owned by one collider answers directly; for a body the child index picks the solid.
// With an index out of range, such as -1, a body with one solid still resolves, while one with
// several gives null because the hit collider cannot be told.
ColliderRecord* PhysicsWorld::Resolve(const btCollisionObject* o, int childIndex) const {
    auto* owner = static_cast<const ObjectOwner*>(o->getUserPointer());
    if (!owner) return nullptr;
    if (owner->collider) return owner->collider;
    BodyRecord* b = owner->body;
    if (!b || b->solids.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) return b->solids[childIndex];
    return b->solids.size() == 1 ? b->solids[0] : nullptr;
}

void PhysicsWorld::GatherContacts() {
    std::map<PairKey, PairState> seen;
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderRecord* r0 = Resolve(o0, pt.m_index0);
            ColliderRecord* r1 = Resolve(o1, pt.m_index1);
            if (!r0 || !r1 || r0 == r1 || !r0->live || !r1->live) continue;
            bool trigger = r0->isTrigger || r1->isTrigger;
            // Triggers need real contact or overlap, while solids may be slightly apart: a gap of
            // 0.005 counts for two solids but not for a trigger.
            if (pt.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
            if (!trigger) {
                bool dyn0 = r0->body && !r0->body->kinematic;
                bool dyn1 = r1->body && !r1->body->kinematic;
                // Two solids of which neither is moved by the solver make no collision calls;
                // trigger pairs are not held to this.
                if (!dyn0 && !dyn1) continue;
            }
            // The lower id becomes a, so ids 12 and 7 give the key {7, 12} whichever way Bullet
            // lists them. Points from several manifolds of one pair therefore meet in the same
            // state.
            bool zeroFirst = r0->id < r1->id;
            ColliderRecord* a = zeroFirst ? r0 : r1;
            ColliderRecord* b = zeroFirst ? r1 : r0;
            PairKey key{a->id, b->id};
            auto [it, fresh] = seen.try_emplace(key);
            PairState& st = it->second;
            btVector3 p = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            // Bullet's normal points from body 1 towards body 0.
            btVector3 normalA = zeroFirst ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
            // The first point that counts sets the relative velocity for the whole pair; later
            // ones only add impulse and contacts.
            if (fresh) {
                st.a = Ref<Collider>(a->collider);
                st.b = Ref<Collider>(b->collider);
                st.trigger = trigger;
                st.relativeVelocity = ToNr(PointVelocity(b->body, p) - PointVelocity(a->body, p));
            }
            if (trigger) continue;
            // Sums the normal impulses only; friction is not part of the total.
            st.impulse += ToNr(normalA * pt.getAppliedImpulse());
            ContactPoint cp;
            cp.point = ToNr(p);
            cp.normal = ToNr(normalA);
            cp.separation = pt.getDistance();
            cp.thisCollider = a->collider;
            cp.otherCollider = b->collider;
            st.contacts.push_back(cp);
        }
    }
    // Joints that gave way this step.
    for (auto& [id, j] : joints_) {
        // Bullet disables a constraint once its impulse reaches the breaking threshold set in
        // BuildJoint. Setting broken_ keeps SetJointLive from making the joint live again.
        if (j->constraint && !j->constraint->isEnabled()) {
            Joint* joint = j->joint;
            UnbuildJoint(*j);
            j->live = false;
            joint->broken_ = true;
            Object::Destroy(joint);
        }
    }

    // Both maps are sorted by key, so one parallel walk finds the differences: old pairs {P, Q}
    // against new {Q, R} give Exit for P, Stay for Q and Enter for R. Events come out in key
    // order, whatever the order of the manifolds.
    std::vector<Event> events;
    auto old = pairs_.begin();
    auto now = seen.begin();
    while (old != pairs_.end() || now != seen.end()) {
        if (now == seen.end() || (old != pairs_.end() && old->first < now->first)) {
            events.push_back({EventKind::Exit, old->first, std::move(old->second)});
            old = pairs_.erase(old);
        } else if (old == pairs_.end() || now->first < old->first) {
            now->second.seen = steps_;
            events.push_back({EventKind::Enter, now->first, now->second});
            pairs_.emplace_hint(old, now->first, now->second);
            ++now;
        } else {
            now->second.seen = steps_;
            old->second = now->second;
            events.push_back({EventKind::Stay, now->first, now->second});
            ++old;
            ++now;
        }
    }
    stepping_ = false;
    // Called even without events, because exits queued while stepping_ was set are still waiting
    // in pendingExits_.
    Dispatch(events);
}

// Takes the pairs out of pairs_ at once, so the next GatherContacts cannot report the same Exit
// again. During a step or a round of calls the events are queued instead of delivered.
void PhysicsWorld::EndPairsOf(const Collider* c) {
    uint64_t id = c->GetInstanceID();
    std::vector<Event> exits;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.a == id || it->first.b == id) {
            exits.push_back({EventKind::Exit, it->first, std::move(it->second)});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    if (exits.empty()) return;
    if (dispatching_ || stepping_) {
        for (auto& e : exits) pendingExits_.push_back(std::move(e));
    } else {
        Dispatch(exits);
    }
}

void PhysicsWorld::Dispatch(std::vector<Event>& events) {
    // Only the outermost call drains the queue and clears dispatching_; a nested one delivers its
    // own events and leaves the rest.
    bool outer = !dispatching_;
    dispatching_ = true;
    for (auto& e : events) Deliver(e);
    if (outer) {
        // Exits caused by the calls themselves (a collider switched off in OnTriggerEnter).
        while (!pendingExits_.empty()) {
            std::vector<Event> more;
            // Swapping first lets Deliver queue further exits without disturbing the list being
            // walked; the loop repeats until none are left.
            more.swap(pendingExits_);
            std::sort(more.begin(), more.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
            for (auto& e : more) Deliver(e);
        }
        dispatching_ = false;
    }
}

// Tells each side about the other, on the collider's own object and also on the object of its
// rigid body when that is a different one. An event is dropped as soon as either collider is gone.
void PhysicsWorld::Deliver(const Event& e) {
    Collider* a = e.state.a.get();
    Collider* b = e.state.b.get();
    if (!a || !b) return;
    for (int side = 0; side < 2; ++side) {
        Collider* self = side == 0 ? a : b;
        Collider* other = side == 0 ? b : a;
        // Re-check: an earlier call in this loop may have destroyed either side.
        if (!e.state.a.get() || !e.state.b.get()) return;
        GameObject* targets[2] = {self->gameObject(), nullptr};
        Rigidbody* selfBody = self->attachedRigidbody();
        if (selfBody && selfBody->gameObject() != targets[0]) targets[1] = selfBody->gameObject();
        Collision col;
        if (!e.state.trigger) {
            col.collider = other;
            col.rigidbody = other->attachedRigidbody();
            col.gameObject = other->gameObject();
            col.transform = col.rigidbody ? col.rigidbody->transform() : other->transform();
            // The state is stored as seen from a, so b gets it reversed: a relative velocity of
            // (0, -3, 0) for a becomes (0, 3, 0) for b, and impulse and normals flip likewise.
            float sign = side == 0 ? 1.0f : -1.0f;
            col.relativeVelocity = e.state.relativeVelocity * sign;
            col.impulse = e.state.impulse * sign;
            col.contacts = e.state.contacts;
            for (ContactPoint& cp : col.contacts) {
                cp.normal = cp.normal * sign;
                cp.thisCollider = self;
                cp.otherCollider = other;
            }
        }
        for (GameObject* go : targets) {
            // An object that is inactive by now hears nothing, yet the other side is still told.
            if (!go || go->IsDestroyPending() || !go->activeInHierarchy()) continue;
            // The calls may add or remove components, which would upset a walk over the live list.
            // The copy holds Refs so that a component destroyed on the way is skipped; one added
            // on the way misses this event.
            std::vector<Ref<Component>> list;
            list.reserve(go->components().size());
            for (auto& c : go->components()) list.emplace_back(c.get());
            for (auto& ref : list) {
                Component* c = ref.get();
                if (!c || c->IsDestroyPending()) continue;
                if (!e.state.a.get() || !e.state.b.get()) return;
                if (e.state.trigger) {
                    if (e.kind == EventKind::Enter) c->OnTriggerEnter(other);
                    else if (e.kind == EventKind::Stay) c->OnTriggerStay(other);
                    else c->OnTriggerExit(other);
                } else {
                    if (e.kind == EventKind::Enter) c->OnCollisionEnter(col);
                    else if (e.kind == EventKind::Stay) c->OnCollisionStay(col);
                    else c->OnCollisionExit(col);
                }
            }
        }
    }
}

}  // namespace nr
