#pragma once

namespace nr {

// Registers the physics components (rigid body, colliders, wheel contact, joints) by name.
void RegisterPhysicsTypes();

}  // namespace nr
