/*
 * Defines the mesh provider slot, empty at start, and reflects only convex.
 */
#include "platform/physics/MeshCollider.h"

namespace nr {

std::function<std::shared_ptr<PhysicsMesh>(GameObject*)> MeshCollider::meshProvider;

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) { t.Field("convex", &MeshCollider::convex); }

}  // namespace nr
