#pragma once
#include <string>
#include <variant>
#include <vector>

namespace nr {

// One --set KEY=VALUE: a store value written before the first scene loads.
struct StoreSetting {
    std::string key;
    std::variant<int, float, std::string> value;
};

// Everything the command line can set; see docs/architecture.md for each option.
struct AppOptions {
    std::string scene = "0";
    bool headless = false;
    std::string dataDir;
    unsigned long long seed = 1;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    bool gles = false;
    float fixedDt = 0.0f;  // 0: the project setting
    std::string logLevel = "info";
    double seconds = 0.0;  // 0: no limit
    long long frames = 0;  // 0: no limit
    float frameDt = 1.0f / 60.0f;
    std::string inputScript;
    bool autopilot = false;
    std::vector<StoreSetting> sets;
    std::vector<std::string> traces;
    std::string report;
    std::string screenshot;
    std::string telemetry;  // "": none
};

// Parses the command line. Returns -1 to go on, or an exit code (0 after --help, 2 on a bad
// argument, with the message in `message`).
int ParseCommandLine(int argc, char** argv, AppOptions& out, std::string& message);
// Parses one KEY=VALUE of --set; false with the reason in `error`.
bool ParseStoreSetting(const std::string& text, StoreSetting& out, std::string& error);

}  // namespace nr
