#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/math/Math.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/bullet/BodyRecord.h"
#include "platform/physics/bullet/ColliderRecord.h"
#include "platform/physics/bullet/JointRecord.h"
#include "platform/physics/bullet/MeshData.h"

namespace nr {

class WheelCollider;
struct PhysicsMesh;

// The simulation behind PhysicsSystem: Bullet's world plus the records that tie its objects to
// the components. Everything here runs on the main loop.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Components enter when first enabled and leave when destroyed; liveness follows their
    // enabled and active state.
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void SetBodyLive(Rigidbody* rb, bool live);
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void SetColliderLive(Collider* c, bool live);
    void AddJoint(Joint* j);
    void RemoveJoint(Joint* j);
    void SetJointLive(Joint* j, bool live);
    void ForgetComponent(Component* c);

    // One fixed step of dt seconds: sync, wheels, Bullet, write-back, contact calls.
    void Step(float dt);
    // Brings Bullet up to date with the components (structure, fields and, when asked, poses).
    void Sync(bool poses);
    // The body record of a rigid body with its fields applied, or null when not simulated.
    physics::BodyRecord* Prepare(Rigidbody* rb);
    void Teleport(physics::BodyRecord& b, const btTransform& objectPose);
    // Re-runs pair filtering for every object (after ignore settings change).
    void RefilterAll();
    void Refilter(physics::ColliderRecord& c);

    struct Query {
        int mask = ~0;
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
        const physics::BodyRecord* excludeBody = nullptr;
        const Collider* self = nullptr;  // layer matrix and ignore pairs against this collider
    };
    bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, const Query& q, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, const Query& q);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& dir, float maxDistance, const Query& q,
                    RaycastHit* hit);
    std::vector<Collider*> OverlapSphere(const Vector3& pos, float radius, const Query& q);
    // Colliders whose broadphase bounds overlap lo..hi, appended to out (no shape test).
    void CollidersInBounds(const Vector3& lo, const Vector3& hi, const Query& q, std::vector<Physics::Candidate>& out);
    bool Accepts(const Query& q, const physics::ColliderRecord* c) const;
    // The collider behind a Bullet object (and compound child index when known).
    physics::ColliderRecord* Resolve(const btCollisionObject* o, int childIndex) const;

    float JointAngle(const Joint* j) const;
    float JointVelocity(const Joint* j) const;

    btDiscreteDynamicsWorld& dynamics() { return *world_; }
    long long stepCount() const { return steps_; }
    // Times a joint's constraint has been tried (made, or found not possible yet) so far.
    long long jointBuildTries() const { return jointTries_; }
    // True while trigger and collision calls are being made.
    bool dispatching() const { return dispatching_; }

private:
    struct PairKey {
        uint64_t a, b;
        bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    struct PairState {
        Ref<Collider> a, b;
        bool trigger = false;
        long long seen = -1;
        Vector3 relativeVelocity;            // b relative to a
        Vector3 impulse;                     // on a
        std::vector<ContactPoint> contacts;  // normals towards a
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        PairKey key;
        PairState state;
    };

    physics::BodyRecord* FindBody(Collider* c) const;
    // FindBody, answered from the collider's last lookup while neither the body set nor the
    // collider's transform version (a reparent anywhere above bumps it) has changed.
    physics::BodyRecord* FindBodyCached(physics::ColliderRecord& r) {
        if (r.chainVersion == bodiesVersion_ && r.chainPoseVersion == r.transform->version()) return r.foundBody;
        return FindBodyAgain(r);
    }
    physics::BodyRecord* FindBodyAgain(physics::ColliderRecord& r);
    physics::ShapeKey MakeKey(Collider* c, const physics::BodyRecord* body) const;
    // Whether MakeKey would give the collider's current key again.
    bool KeyStands(physics::ColliderRecord& r, const physics::BodyRecord* body) const;
    // The collider transform's lossy scale, kept while its version stands (any scale change on
    // the way to the root bumps it).
    Vector3 ScaleOf(physics::ColliderRecord& r) const {
        const Transform* t = r.transform;
        if (r.scaleVersion != t->version()) {
            r.scale = t->lossyScale();
            r.scaleVersion = t->version();
        }
        return r.scale;
    }
    void Build(physics::ColliderRecord& r);
    void Detach(physics::ColliderRecord& r);
    void Attach(physics::ColliderRecord& r, physics::BodyRecord* body);
    void PlaceSingle(physics::ColliderRecord& r);
    btTransform ColliderPose(const physics::ColliderRecord& r) const;
    btTransform RelativeToBody(const physics::ColliderRecord& r, const physics::BodyRecord& b) const;
    void EnsureBody(physics::BodyRecord& b);
    void RemoveBodyFromWorld(physics::BodyRecord& b);
    void RebuildCompound(physics::BodyRecord& b);
    void ApplyFields(physics::BodyRecord& b);
    void ApplyMassProps(physics::BodyRecord& b);
    void SetCom(physics::BodyRecord& b, const btVector3& com);
    void AddToWorld(btCollisionObject* o, bool rigid);
    void RemoveFromWorld(btCollisionObject* o, bool rigid);
    std::shared_ptr<physics::MeshData> MeshFor(const std::shared_ptr<PhysicsMesh>& mesh);

    // Makes the joint's constraint; false (and the joint left waiting) when its bodies are not
    // simulated or it joins a body to itself.
    bool BuildJoint(physics::JointRecord& j);
    void UnbuildJoint(physics::JointRecord& j);
    void UpdateJoint(physics::JointRecord& j);
    void UnbuildJointsOf(physics::BodyRecord& b);

    void StepWheels(float dt);
    void WriteBack();
    void GatherContacts();
    void EndPairsOf(const Collider* c);
    void Dispatch(std::vector<Event>& events);
    void Deliver(const Event& e);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::map<uint64_t, std::unique_ptr<physics::BodyRecord>> bodies_;
    std::map<uint64_t, std::unique_ptr<physics::ColliderRecord>> colliders_;
    std::vector<physics::ColliderRecord*> colliderOrder_;  // colliders_ in id order, for the walk each step
    std::map<uint64_t, std::unique_ptr<physics::JointRecord>> joints_;
    std::map<uint64_t, WheelCollider*> wheels_;
    std::map<const PhysicsMesh*, std::weak_ptr<physics::MeshData>> meshCache_;
    std::map<PairKey, PairState> pairs_;
    std::vector<Event> pendingExits_;
    std::vector<physics::BodyRecord*> writeOrder_;
    // Scratch of Raycast, kept to spare an allocation per ray.
    struct RayCandidate {
        float bound;
        int index;
    };
    std::vector<const btBroadphaseProxy*> rayCandidates_;
    std::vector<RayCandidate> rayOrder_;
    std::vector<const btBroadphaseProxy*> boundsCandidates_;  // scratch of CollidersInBounds
    Vector3 gravity_{0, -9.81f, 0};
    long long steps_ = 0;
    long long jointTries_ = 0;
    uint64_t bodiesVersion_ = 1;  // bumped whenever a body enters or leaves the simulation
    bool structureDirty_ = true;
    bool dispatching_ = false;
    bool stepping_ = false;
    float lastDt_ = 0.02f;
};

}  // namespace nr
