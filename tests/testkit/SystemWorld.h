#pragma once
#include <memory>

#include "platform/object/World.h"

namespace nr::test {

// A bare world for tests of one platform module: the log recorder installed, class-wide state
// reset, the project settings loaded when asked, and only the systems the test adds (no
// devices, no scene). Current while it lives.
class SystemWorld {
public:
    explicit SystemWorld(bool loadProject = false);
    ~SystemWorld();
    SystemWorld(const SystemWorld&) = delete;
    SystemWorld& operator=(const SystemWorld&) = delete;

    World& world() { return *world_; }
    World* operator->() { return world_.get(); }
    template <class S>
    S* Add(std::unique_ptr<S> system) {
        return world_->AddSystem(std::move(system));
    }
    // Runs n frames of dt seconds.
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) world_->Frame(dt);
    }

private:
    std::unique_ptr<World> world_;
};

}  // namespace nr::test
