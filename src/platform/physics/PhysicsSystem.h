#pragma once
#include <memory>

#include "platform/object/WorldSystem.h"

namespace nr {

class World;
class PhysicsWorld;

// The world's physics: owns the simulation, steps it once per fixed step (wheel forces first),
// writes body poses back to the Transforms and then calls the trigger and collision hooks.
class PhysicsSystem : public WorldSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The physics of a world, added to it if it has none yet.
    static PhysicsSystem* For(World* world);

    void FixedStep(float dt) override;
    void OnComponentDestroyed(Component* c) override;
    void OnActiveChanged(Component* c, bool activeAndEnabled) override;
    void OnSceneUnloading() override;

    // Number of fixed steps run so far.
    long long stepCount() const;
    // Times a joint's constraint has been tried (made, or found not possible yet) so far.
    long long jointBuildTries() const;

    PhysicsWorld& impl() { return *impl_; }

private:
    std::unique_ptr<PhysicsWorld> impl_;
};

}  // namespace nr
