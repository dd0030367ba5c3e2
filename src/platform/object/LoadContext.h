#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/object/LoadError.h"

namespace nr {

class GameObject;

// Where the loader is (for error messages) and what it must finish once every object exists:
// references by path are resolved after the whole tree is built.
class LoadContext {
public:
    std::string file;
    std::string objectPath;
    std::string component;
    std::string field;

    // Resolves an object path within the file being loaded; null if there is none.
    std::function<GameObject*(const std::string& path)> resolvePath;
    // Work to run after the tree is built (reference fix-ups), each with its own location.
    struct Fixup {
        std::string where;
        std::function<void()> run;
    };
    std::vector<Fixup> fixups;

    std::string Where() const;
    [[noreturn]] void Fail(const std::string& problem) const;
    void Defer(std::function<void()> fn) { fixups.push_back({Where(), std::move(fn)}); }
    // Runs the fix-ups; a failing one reports its own location.
    void RunFixups();
};

}  // namespace nr
