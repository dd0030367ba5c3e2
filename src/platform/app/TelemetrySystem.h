#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/object/WorldSystem.h"

namespace nr {

// --telemetry PATH: one JSON object a frame, on its own line and flushed at once, so a program
// outside the game (the keyboard rider, a debugging script) can follow a live run. Each line has
// the frame number, the game clock and the active scene; game modules add their own keys through
// a source.
class TelemetrySystem : public WorldSystem {
public:
    using Source = std::function<void(nlohmann::json& line)>;

    // Opens PATH for writing (a file, or a pipe a reader holds open); false with the reason in
    // *error.
    bool Open(const std::string& path, std::string* error);
    ~TelemetrySystem() override;
    void EndFrame() override;

    // Game modules add what they have to say before the run starts (main.cpp does).
    static void AddSource(Source source);
    // The line the next frame would write, for tests.
    static nlohmann::json Line();

private:
    std::FILE* out_ = nullptr;
};

}  // namespace nr
