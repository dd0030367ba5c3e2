#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/AppOptions.h"

namespace nr {

class World;

// Runs the game: settings, type registration, backends, the first scene, the main loop, and
// the report, screenshot and exit code at the end.
class Application {
public:
    explicit Application(AppOptions options);
    ~Application();

    // The whole run; returns the process exit code.
    int Run();

    // Registers every component type of the platform and the game (done once per process).
    static void RegisterAllTypes();
    // Game modules add their registration here before Run (main.cpp does).
    static void AddTypeRegistration(std::function<void()> fn);

    World* world() { return world_.get(); }
    const AppOptions& options() const { return options_; }

    // Sets up a world with the systems the options ask for (tests use this too).
    bool Setup(std::string& error);
    // Advances one frame of dt seconds.
    void Step(float dt);
    nlohmann::json BuildReport() const;
    void Shutdown();

private:
    struct Impl;
    AppOptions options_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nr
