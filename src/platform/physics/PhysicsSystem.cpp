/*
 * Puts a PhysicsWorld behind the world's system interface, forwarding fixed steps and component
 * changes to it. The system is created on the first request for it, and here components are only
 * taken out of the simulation, never put in.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/object/World.h"
#include "platform/physics/bullet/PhysicsWorld.h"

namespace nr {

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<PhysicsWorld>()) {}

// Defaulted here because the header only forward-declares PhysicsWorld, and unique_ptr needs the
// complete type to delete it.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::For(World* world) {
    if (!world) return nullptr;
    if (auto* s = world->GetSystem<PhysicsSystem>()) return s;
    return world->AddSystem(std::make_unique<PhysicsSystem>());
}

void PhysicsSystem::FixedStep(float dt) { impl_->Step(dt); }

void PhysicsSystem::OnComponentDestroyed(Component* c) { impl_->ForgetComponent(c); }

void PhysicsSystem::OnActiveChanged(Component* c, bool activeAndEnabled) {
    if (activeAndEnabled) return;  // the components add themselves when enabled
    if (auto* col = dynamic_cast<Collider*>(c)) impl_->SetColliderLive(col, false);
    else if (auto* rb = dynamic_cast<Rigidbody*>(c)) impl_->SetBodyLive(rb, false);
    else if (auto* j = dynamic_cast<Joint*>(c)) impl_->SetJointLive(j, false);
}

void PhysicsSystem::OnSceneUnloading() {}

long long PhysicsSystem::stepCount() const { return impl_->stepCount(); }

long long PhysicsSystem::jointBuildTries() const { return impl_->jointBuildTries(); }

}  // namespace nr
