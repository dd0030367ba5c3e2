// The only file that includes CLI11 (it is slow to compile).
#include <CLI/CLI.hpp>
#include <regex>

#include "platform/app/AppOptions.h"

namespace nr {

int ParseCommandLine(int argc, char** argv, AppOptions& o, std::string& message) {
    CLI::App app{"Nitro Ridge: a 3D motorbike stunt game", "nitroridge"};
    std::string window;
    app.add_option("--scene", o.scene, "Scene number 0..5 or the name of a file in assets/scenes/");
    app.add_flag("--headless", o.headless, "No window, no sound device; a virtual clock");
    app.add_option("--data-dir", o.dataDir,
                   "Save store and logs (default: the XDG data directory; a --headless run without it keeps "
                   "its store in memory and writes no log file, so it never touches a player's save)");
    app.add_option("--seed", o.seed, "Random seed");
    app.add_option("--window", window, "Window size WxH (default 1280x720)");
    app.add_flag("--fullscreen", o.fullscreen, "Full-screen window");
    app.add_flag("--gles", o.gles, "OpenGL ES 3.0 context (the Android path)");
    app.add_option("--fixed-dt", o.fixedDt, "Fixed physics step in seconds")->check(CLI::PositiveNumber);
    app.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));
    auto* secs = app.add_option("--seconds", o.seconds, "Stop after this much game time")->check(CLI::PositiveNumber);
    auto* frames = app.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    secs->excludes(frames);
    app.add_option("--frame-dt", o.frameDt, "Virtual clock frame step of headless runs (default 1/60)")
        ->check(CLI::PositiveNumber);
    app.add_option("--input-script", o.inputScript, "JSON timeline of input events")->check(CLI::ExistingFile);
    app.add_flag("--autopilot", o.autopilot, "The built-in rider drives the player's vehicle");
    app.add_option("--trace", o.traces, "[PATH:]Component.field sampled every fixed step (repeatable)");
    app.add_option("--report", o.report, "Write a JSON report at exit");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        message = app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        message = e.what();
        return 2;
    }
    if (!window.empty()) {
        std::smatch m;
        static const std::regex re("^([0-9]{2,5})x([0-9]{2,5})$");
        if (!std::regex_match(window, m, re)) {
            message = "--window: expected WIDTHxHEIGHT such as 1280x720, got \"" + window + "\"";
            return 2;
        }
        o.windowWidth = std::stoi(m[1]);
        o.windowHeight = std::stoi(m[2]);
    }
    static const std::regex traceRe(R"(^([^:]+:)?[A-Za-z_][A-Za-z0-9_]*\.[A-Za-z_][A-Za-z0-9_.]*$)");
    for (auto& t : o.traces)
        if (!std::regex_match(t, traceRe)) {
            message = "--trace: expected [PATH:]Component.field, got \"" + t + "\"";
            return 2;
        }
    return -1;
}

}  // namespace nr
