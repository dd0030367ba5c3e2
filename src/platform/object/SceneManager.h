#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/object/AsyncOperation.h"

namespace nr {

class World;
class GameObject;

// Loads scenes by number (assets/project.json maps 0..5 to files in assets/scenes/) or by
// file name; one scene is active at a time, survivors are kept.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Loads at the end of the current frame (or at once outside a frame). False if the scene
    // does not exist.
    bool LoadScene(int index);
    bool LoadScene(const std::string& nameOrIndex);
    // Loads over several frames; progress reaches 0.9 when built, 1 after activation.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrIndex);
    // Loads a scene now, throwing LoadError for a broken file (the command line uses this).
    void LoadSceneNow(const std::string& nameOrIndex);

    int activeSceneIndex() const { return activeIndex_; }  // -1 for a named scene
    const std::string& activeSceneName() const { return activeName_; }
    bool loading() const { return static_cast<bool>(pending_); }

    // Called after each scene becomes active (index, name).
    using LoadedHandler = std::function<void(int, const std::string&)>;
    int AddSceneLoaded(LoadedHandler h);
    void RemoveSceneLoaded(int id);

    // Resolves a number or name to a file path; empty if unknown.
    std::string ScenePath(const std::string& nameOrIndex, int* indexOut = nullptr) const;

    // Advances an asynchronous load; the world calls this once per frame.
    void Tick();
    // Applies a LoadScene requested during the frame; the world calls this at frame end.
    void ApplyDeferred();

private:
    struct PendingLoad;
    void Activate(PendingLoad& p);
    World& world_;
    std::unique_ptr<PendingLoad> pending_;
    std::string deferred_;
    int activeIndex_ = -1;
    std::string activeName_;
    std::vector<std::pair<int, LoadedHandler>> loaded_;
    int nextHandler_ = 0;
};

}  // namespace nr
