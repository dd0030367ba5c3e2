/*
 * Answers ray, sweep and overlap queries and keeps collision ignores for whichever world is
 * current. Each call finds that world's PhysicsWorld through Current(); without one, a query
 * reports no hit or an empty list. Ignored pairs are kept as instance ids on both colliders,
 * ignored layers as bits in ignoredLayers on top of the project matrix. A change in either makes
 * the physics world filter again.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cstdint>

#include "platform/object/ProjectSettings.h"
#include "platform/object/StaticReset.h"
#include "platform/object/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/bullet/PhysicsWorld.h"

namespace nr {

Vector3 Physics::gravity{0.0f, -9.81f, 0.0f};
bool Physics::queriesHitTriggers = true;

namespace {

// Run-time layer ignores on top of the project matrix: bit b of ignoredLayers[a].
uint32_t ignoredLayers[32] = {};

PhysicsWorld* Current() {
    World* w = World::Current();
    if (!w) return nullptr;
    // Queries come by the hundred a frame: try the system's place in the list found last time
    // before casting every system in turn.
    static size_t lastIndex = 0;
    const auto& systems = w->systems();
    // The index is only a hint, shared by all worlds: the list may have changed, so bounds and
    // type are checked, and a miss falls through to the full scan.
    if (lastIndex < systems.size())
        if (auto* s = dynamic_cast<PhysicsSystem*>(systems[lastIndex].get())) return &s->impl();
    for (size_t i = 0; i < systems.size(); ++i) {
        if (auto* s = dynamic_cast<PhysicsSystem*>(systems[i].get())) {
            lastIndex = i;
            return &s->impl();
        }
    }
    return nullptr;
}

PhysicsWorld::Query MakeQuery(int mask, QueryTriggerInteraction triggers) {
    PhysicsWorld::Query q;
    q.mask = mask;
    q.triggers = triggers;
    return q;
}

}  // namespace

// Restores the start values, so run-time changes do not outlive a reset. Pairs ignored through
// IgnoreCollision are kept on the colliders and are not touched here.
NR_STATIC_RESET(Physics, {
    Physics::gravity = {0.0f, -9.81f, 0.0f};
    Physics::queriesHitTriggers = true;
    std::fill(std::begin(ignoredLayers), std::end(ignoredLayers), 0u);
});

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    return w && w->Raycast(origin, direction, maxDistance, MakeQuery(layerMask, triggers), &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    return w && w->Raycast(origin, direction, maxDistance, MakeQuery(layerMask, triggers), nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    if (!w) return {};
    return w->RaycastAll(origin, direction, maxDistance, MakeQuery(layerMask, triggers));
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    Vector3 d = end - start;
    float len = d.Magnitude();
    // Coinciding ends give no direction to divide out, so this is a miss and hit is left alone.
    // Otherwise the length becomes the ray's reach: (0,0,0) to (0,3,4) casts along (0,0.6,0.8) for
    // 5 m.
    if (len <= 0.0f) return false;
    return Raycast(start, d / len, hit, len, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    return w && w->SphereCast(origin, radius, direction, maxDistance, MakeQuery(layerMask, triggers), &hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = Current();
    if (!w) return {};
    return w->OverlapSphere(position, radius, MakeQuery(layerMask, triggers));
}

void Physics::CollidersInBounds(const Vector3& lo, const Vector3& hi, std::vector<Candidate>& out, int layerMask,
                                QueryTriggerInteraction triggers) {
    // Without a physics world, out keeps whatever it held.
    if (PhysicsWorld* w = Current()) w->CollidersInBounds(lo, hi, MakeQuery(layerMask, triggers), out);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    // Adds an id only when absent, so repeated calls leave one entry and a single un-ignore clears
    // it.
    auto set = [ignore](Collider* self, uint64_t other) {
        auto& list = self->ignored_;
        auto it = std::find(list.begin(), list.end(), other);
        if (ignore && it == list.end()) list.push_back(other);
        if (!ignore && it != list.end()) list.erase(it);
    };
    // Must be read before the lists change. Both sides are written alike, so asking one is enough.
    bool was = GetIgnoreCollision(a, b);
    set(a, b->GetInstanceID());
    set(b, a->GetInstanceID());
    if (was == ignore) return;
    if (PhysicsWorld* w = Current()) {
        // A collider without a record has nothing to filter again yet; its list still remembers
        // the pair.
        if (a->record_) w->Refilter(*a->record_);
        if (b->record_) w->Refilter(*b->record_);
    }
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    if (!a || !b) return false;
    // Looks only in a's list, which suffices because IgnoreCollision writes both.
    const auto& list = a->ignored_;
    return std::find(list.begin(), list.end(), b->GetInstanceID()) != list.end();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    bool was = GetIgnoreLayerCollision(layer1, layer2);
    // Both rows are set so that the order of the layers does not matter: for 3 and 8, bit 8 goes
    // into row 3 and bit 3 into row 8.
    uint32_t a = 1u << layer2, b = 1u << layer1;
    if (ignore) ignoredLayers[layer1] |= a, ignoredLayers[layer2] |= b;
    else ignoredLayers[layer1] &= ~a, ignoredLayers[layer2] &= ~b;
    // Compares the combined result, not the bits: where the project matrix already keeps the
    // layers apart, nothing changes and the costly refilter is skipped.
    if (was != GetIgnoreLayerCollision(layer1, layer2))
        if (PhysicsWorld* w = Current()) w->RefilterAll();
}

// Also true when the project matrix alone separates the layers, without any run-time ignore.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !LayersCollide(layer1, layer2); }

bool Physics::LayersCollide(int layer1, int layer2) {
    // Masking keeps index and shift within 0..31, so layer 33 is read as 1, whereas
    // IgnoreLayerCollision turns such a number away.
    int a = layer1 & 31, b = layer2 & 31;
    return ProjectSettings::Get().LayersCollide(a, b) && !((ignoredLayers[a] >> b) & 1u);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = Current()) w->Sync(true);
}

}  // namespace nr
