/*
 * Line gathers the record and EndFrame serializes it, doing nothing when no file is open. The list
 * of sources belongs to the process and not to a system, so sources can register before any system
 * exists and Line works without a file.
 */
#include "platform/app/TelemetrySystem.h"

#include <cerrno>
#include <cstring>

#include "platform/object/SceneManager.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"

namespace nr {

namespace {
std::vector<TelemetrySystem::Source>& Sources() {
    static std::vector<TelemetrySystem::Source> s;
    return s;
}
}  // namespace

bool TelemetrySystem::Open(const std::string& path, std::string* error) {
    out_ = std::fopen(path.c_str(), "w");
    if (!out_) {
        if (error) *error = "--telemetry: cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

TelemetrySystem::~TelemetrySystem() {
    if (out_) std::fclose(out_);
}

void TelemetrySystem::AddSource(Source source) { Sources().push_back(std::move(source)); }

nlohmann::json TelemetrySystem::Line() {
    nlohmann::json line;
    line["frame"] = Time::frameCount;
    line["t"] = Time::time;
    if (World* w = World::Current()) {
        const SceneManager& scenes = w->scenes();
        if (scenes.activeSceneIndex() >= 0) line["scene"] = scenes.activeSceneIndex();
        else line["scene"] = scenes.activeSceneName();
    }
    // Sources run last, in the order they were added, so one can overwrite a built-in key.
    for (const Source& s : Sources()) s(line);
    return line;
}

void TelemetrySystem::EndFrame() {
    if (!out_) return;
    // Indent -1 keeps the object on one line; the replace handler substitutes invalid UTF-8
    // instead of throwing in mid-run.
    const std::string text = Line().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fflush(out_);
}

}  // namespace nr
