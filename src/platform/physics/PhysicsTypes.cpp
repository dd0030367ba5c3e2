/*
 * Fills the shared type registry and the enum name tables so that physics components and their
 * enum values can be found by name. The enum names are set before the component types are added.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/object/FieldCodec.h"
#include "platform/object/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

namespace nr {

void RegisterPhysicsTypes() {
    // The numbers must match the RigidbodyConstraints enumerators. Each axis is one bit and the
    // group names are sums of them: 2 + 4 + 8 = 14 for position, 16 + 32 + 64 = 112 for rotation,
    // and 14 + 112 = 126 for all.
    EnumNames<RigidbodyConstraints>::Set({{"None", 0},
                                          {"FreezePositionX", 2},
                                          {"FreezePositionY", 4},
                                          {"FreezePositionZ", 8},
                                          {"FreezeRotationX", 16},
                                          {"FreezeRotationY", 32},
                                          {"FreezeRotationZ", 64},
                                          {"FreezePosition", 14},
                                          {"FreezeRotation", 112},
                                          {"FreezeAll", 126}});
    EnumNames<ConfigurableJointMotion>::Set({{"Locked", 0}, {"Limited", 1}, {"Free", 2}});
    auto& r = TypeRegistry::Get();
    r.Add<Rigidbody>();
    r.Add<Collider>();
    r.Add<BoxCollider>();
    r.Add<SphereCollider>();
    r.Add<CapsuleCollider>();
    r.Add<MeshCollider>();
    r.Add<WheelCollider>();
    r.Add<Joint>();
    r.Add<FixedJoint>();
    r.Add<HingeJoint>();
    r.Add<ConfigurableJoint>();
    r.Add<CharacterJoint>();
}

}  // namespace nr
