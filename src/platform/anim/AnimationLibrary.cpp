/*
 * Reads clips and controllers from JSON and keeps them in two maps keyed by name, so repeated
 * requests share one object. A request tries its map first; otherwise ReadAsset checks the name,
 * parses the file and hands the JSON to a builder. Controllers receive GetClip as their clip
 * source, so clips fetched through it enter the clip map too.
 */
#include "platform/anim/AnimationLibrary.h"

#include <map>

#include "platform/object/LoadError.h"
#include "platform/object/ObjectLoader.h"
#include "platform/object/ProjectSettings.h"

namespace nr {

namespace {

std::map<std::string, AnimationClipRef>& Clips() {
    static std::map<std::string, AnimationClipRef> m;
    return m;
}
std::map<std::string, AnimatorControllerRef>& Controllers() {
    static std::map<std::string, AnimatorControllerRef> m;
    return m;
}

// Reads assets/anim/NAME.json; false with *error when the name leaves the folder or the file is bad.
template <class Make>
bool ReadAsset(const std::string& name, std::string* error, Make make) {
    try {
        // The empty test must come first, because name[0] is read last. "hero/walk" passes, while
        // "../x" and even "a..b" are refused.
        if (name.empty() || name.find("..") != std::string::npos || name[0] == '/')
            throw LoadError("animation \"" + name + "\": names stay inside assets/anim/");
        std::string path = AssetPaths::Resolve("anim/" + name + ".json");
        make(ObjectLoader::ReadJsonFile(path), path);
        return true;
    } catch (const LoadError& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace

AnimationClipRef AnimationLibrary::GetClip(const std::string& name, std::string* error) {
    auto& cache = Clips();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    AnimationClipRef clip;
    if (!ReadAsset(name, error, [&](const nlohmann::json& j, const std::string& path) {
            clip = AnimationClip::FromJson(j, name, path);
        }))
        return nullptr;
    // Reached only after a successful read, so a failed name is not remembered and the next
    // request tries the file again.
    cache[name] = clip;
    return clip;
}

AnimatorControllerRef AnimationLibrary::GetController(const std::string& name, std::string* error) {
    auto& cache = Controllers();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    AnimatorControllerRef c;
    if (!ReadAsset(name, error, [&](const nlohmann::json& j, const std::string& path) {
            c = AnimatorController::FromJson(j, name, path, &AnimationLibrary::GetClip);
        }))
        return nullptr;
    cache[name] = c;
    return c;
}

void AnimationLibrary::Clear() {
    Clips().clear();
    Controllers().clear();
}

}  // namespace nr
