/*
 * Turns a scene number or name into a file, builds its objects as staged roots and then swaps them
 * in for the current scene. LoadSceneNow does this in one call; during a frame, LoadScene only
 * stores the request until ApplyDeferred. An asynchronous load goes through its stages over
 * several calls of Tick. These routes all end in Activate, so the old scene stays until the new
 * one has been built.
 */
#include "platform/object/SceneManager.h"

#include <charconv>
#include <chrono>
#include <filesystem>

#include "platform/object/Debug.h"
#include "platform/object/LoadContext.h"
#include "platform/object/ObjectLoader.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/object/WorldSystem.h"

namespace nr {

// An asynchronous load in progress: read, build a slice of roots per frame, resolve, wait
// for activation.
struct SceneManager::PendingLoad {
    std::string path;
    std::string name;
    // Stays -1 for a scene file that the project's list does not name.
    int index = -1;
    std::shared_ptr<AsyncOperation> op;
    int stage = 0;  // 0 read, 1 build, 2 resolve, 3 ready
    nlohmann::json data;
    LoadContext ctx;
    // Built but not yet committed, so they must be discarded if the load is dropped.
    std::vector<GameObject*> roots;
    // Position in the objects list of the next root to build, kept from one Tick to the next.
    size_t next = 0;
};

SceneManager::SceneManager(World& world) : world_(world) {}
// Defined here because destroying the unique_ptr needs the full PendingLoad type, which the header
// only declares.
SceneManager::~SceneManager() = default;

// Tells a number from a name by its characters: "3" is looked up in the project's scene list,
// while "3a" is taken as a file stem. A name need not be in that list; the index then stays -1.
std::string SceneManager::ScenePath(const std::string& nameOrIndex, int* indexOut) const {
    if (indexOut) *indexOut = -1;
    if (nameOrIndex.empty()) return {};
    bool digits = nameOrIndex.find_first_not_of("0123456789") == std::string::npos;
    std::string stem = nameOrIndex;
    if (digits) {
        // Digits only, so the one failure is a number too long for an int: no such scene.
        int idx = -1;
        auto [end, err] = std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), idx);
        const auto& scenes = ProjectSettings::Get().scenes;
        if (err != std::errc() || idx < 0 || idx >= static_cast<int>(scenes.size())) return {};
        stem = scenes[idx];
        if (indexOut) *indexOut = idx;
    } else {
        // A name holding ".." or "/" counts as an unknown scene.
        if (nameOrIndex.find("..") != std::string::npos || nameOrIndex.find('/') != std::string::npos) return {};
        const auto& scenes = ProjectSettings::Get().scenes;
        for (size_t i = 0; i < scenes.size(); ++i)
            if (scenes[i] == nameOrIndex && indexOut) *indexOut = static_cast<int>(i);
    }
    std::string path = AssetPaths::Resolve("scenes/" + stem + ".json");
    if (!std::filesystem::exists(path)) return {};
    return path;
}

// The counter rises before use, so the first id is 1, and removing a handler does not free its id.
int SceneManager::AddSceneLoaded(LoadedHandler h) {
    loaded_.emplace_back(++nextHandler_, std::move(h));
    return nextHandler_;
}

void SceneManager::RemoveSceneLoaded(int id) {
    std::erase_if(loaded_, [id](auto& p) { return p.first == id; });
}

// The file is read and built before the pending load and the active scene are touched, so a
// LoadError from those steps leaves both in place.
void SceneManager::LoadSceneNow(const std::string& nameOrIndex) {
    int index = -1;
    std::string path = ScenePath(nameOrIndex, &index);
    if (path.empty()) {
        // ScenePath gives the same empty path for each failure, so the number is parsed again to
        // choose the message: with six scenes, "6" is reported as not one of 0..5. A number too
        // long for an int leaves idx at -1 and gets the same message.
        size_t count = ProjectSettings::Get().scenes.size();
        int idx = -1;
        bool digits = !nameOrIndex.empty() && nameOrIndex.find_first_not_of("0123456789") == std::string::npos;
        if (digits) std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), idx);
        if (digits && (idx < 0 || idx >= static_cast<int>(count)))
            throw LoadError("scene number " + nameOrIndex + " is not one of 0.." +
                            std::to_string(count ? count - 1 : 0));
        throw LoadError("scene \"" + nameOrIndex + "\" does not exist in " + AssetPaths::Resolve("scenes/"));
    }
    PendingLoad p;
    p.path = path;
    p.index = index;
    p.name = std::filesystem::path(path).stem().string();
    p.data = ObjectLoader::ReadJsonFile(path);
    p.ctx.file = path;
    ObjectLoader loader(world_);
    p.roots = loader.BuildScene(p.data, p.ctx);
    if (pending_) {
        for (GameObject* r : pending_->roots) world_.DiscardStaged(r);
        pending_.reset();
    }
    Activate(p);
}

// A negative index becomes text such as "-1", which is not all digits and so is looked up as a
// file name.
bool SceneManager::LoadScene(int index) { return LoadScene(std::to_string(index)); }

bool SceneManager::LoadScene(const std::string& nameOrIndex) {
    if (ScenePath(nameOrIndex).empty()) {
        Debug::Errorf("Scene \"{}\" does not exist", nameOrIndex);
        return false;
    }
    // True means here only that the request was accepted; a broken file shows up in the log when
    // ApplyDeferred runs. A second request in the same frame overwrites the first.
    if (world_.inFrame()) {
        deferred_ = nameOrIndex;
        return true;
    }
    try {
        LoadSceneNow(nameOrIndex);
    } catch (const LoadError& e) {
        Debug::LogError(e.what());
        return false;
    }
    return true;
}

void SceneManager::ApplyDeferred() {
    if (deferred_.empty()) return;
    // Emptied before loading, so that a request stored during the load is kept. The clear is
    // needed because a moved-from string has unspecified content.
    std::string name = std::move(deferred_);
    deferred_.clear();
    try {
        LoadSceneNow(name);
    } catch (const LoadError& e) {
        Debug::LogError(e.what());
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    return LoadSceneAsync(std::to_string(index));
}

// Only sets up the load; the first Tick reads the file. An unknown scene gives an operation
// already marked failed and done, so the result is never null.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& nameOrIndex) {
    auto op = std::make_shared<AsyncOperation>();
    int index = -1;
    std::string path = ScenePath(nameOrIndex, &index);
    if (path.empty()) {
        Debug::Errorf("Scene \"{}\" does not exist", nameOrIndex);
        op->failed = true;
        op->isDone = true;
        return op;
    }
    if (pending_) {
        // A newer request replaces one still loading.
        for (GameObject* r : pending_->roots) world_.DiscardStaged(r);
        pending_->op->failed = true;
        pending_->op->isDone = true;
    }
    pending_ = std::make_unique<PendingLoad>();
    pending_->path = path;
    pending_->index = index;
    pending_->name = std::filesystem::path(path).stem().string();
    pending_->op = op;
    pending_->ctx.file = path;
    return op;
}

void SceneManager::Tick() {
    if (!pending_) return;
    PendingLoad& p = *pending_;
    // Ends the load in failure. The operation is held in a local copy because the reset destroys
    // p, and completed runs last so that it can start a new load.
    auto fail = [&](const std::string& msg) {
        Debug::Errorf("Scene load failed: {}", msg);
        for (GameObject* r : p.roots) world_.DiscardStaged(r);
        p.op->failed = true;
        p.op->isDone = true;
        auto op = p.op;
        pending_.reset();
        if (op->completed) op->completed(*op);
    };
    try {
        if (p.stage == 0) {
            p.data = ObjectLoader::ReadJsonFile(p.path);
            if (!p.data.is_object()) p.ctx.Fail("a scene file is an object with \"objects\"");
            for (auto& [key, v] : p.data.items())
                if (key != "name" && key != "objects" && key != "comment")
                    p.ctx.Fail("unknown key \"" + key + "\" in a scene");
            if (p.data.contains("objects") && !p.data["objects"].is_array()) p.ctx.Fail("\"objects\" must be a list");
            // The captured reference stays valid because the load lives on the heap and only its
            // owning pointer moves. "A/B/C" picks root A, then passes "B/C" to Transform::Find.
            // The first root with a matching name decides, even if the rest is not found below it.
            p.ctx.resolvePath = [&p](const std::string& path) -> GameObject* {
                size_t slash = path.find('/');
                std::string rootName = path.substr(0, slash);
                for (GameObject* r : p.roots)
                    if (r->name == rootName) {
                        if (slash == std::string::npos) return r;
                        Transform* t = r->transform()->Find(path.substr(slash + 1));
                        return t ? t->gameObject() : nullptr;
                    }
                return nullptr;
            };
            // Building waits for the next Tick, so it does not share a frame with reading.
            p.stage = 1;
            p.op->progress = 0.1f;
            return;
        }
        if (p.stage == 1) {
            // Build roots for up to ~4 ms a frame so an overlay keeps animating.
            const auto& objs = p.data.contains("objects") ? p.data["objects"] : nlohmann::json::array();
            auto start = std::chrono::steady_clock::now();
            ObjectLoader loader(world_);
            // The clock is checked after each root, so a Tick builds at least one, and a large
            // root can overrun the limit.
            while (p.next < objs.size()) {
                p.roots.push_back(loader.BuildObject(objs[p.next], nullptr, p.ctx));
                ++p.next;
                if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(4)) break;
            }
            // Building covers progress 0.1 to 0.8: 5 of 10 roots give 0.1 + 0.7 * 0.5 = 0.45. An
            // empty list counts as fully built, which avoids dividing by zero.
            float built = objs.empty() ? 1.0f : static_cast<float>(p.next) / static_cast<float>(objs.size());
            p.op->progress = 0.1f + 0.7f * built;
            if (p.next >= objs.size()) p.stage = 2;
            return;
        }
        if (p.stage == 2) {
            // Comes after the last root is built, since resolvePath finds a root only once it is
            // in p.roots.
            p.ctx.RunFixups();
            p.stage = 3;
            p.op->progress = 0.9f;
            return;
        }
    } catch (const LoadError& e) {
        fail(e.what());
        return;
    }
    // While allowSceneActivation is false, the load waits here at 0.9 with its roots still staged.
    if (p.stage == 3 && p.op->allowSceneActivation) {
        // Emptying pending_ first lets handlers see loading() as false and start another load,
        // while done keeps this one alive.
        std::unique_ptr<PendingLoad> done = std::move(pending_);
        Activate(*done);
    }
}

// The order matters: old objects go, the index, name and level time are set, the new roots are
// committed, and only then are handlers, systems and completed called. Code that runs during the
// commit or after it thus sees the new scene as active.
void SceneManager::Activate(PendingLoad& p) {
    world_.DestroyNonSurvivors();
    activeIndex_ = p.index;
    activeName_ = p.name;
    Time::timeSinceLevelLoad = 0.0;
    for (GameObject* r : p.roots) world_.CommitStaged(r);
    // Null for a load made by LoadSceneNow.
    if (p.op) {
        p.op->progress = 1.0f;
        p.op->isDone = true;
    }
    Debug::Logf("Scene {} ({}) is active", p.index, p.name);
    // Looped over as a copy, since a handler may add or remove handlers.
    auto handlers = loaded_;
    for (auto& [id, h] : handlers) h(activeIndex_, activeName_);
    for (const auto& s : world_.systems()) s->OnSceneLoaded();
    if (p.op && p.op->completed) p.op->completed(*p.op);
}

}  // namespace nr
