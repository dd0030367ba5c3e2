// The only file that includes CLI11 (it is slow to compile).
#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <regex>

#include "platform/app/AppOptions.h"

namespace nr {

namespace {

// Numbers on the command line are plain decimals: no base prefixes ("010" is ten, "0x10" an
// error), no infinities or NaN, nothing after the number, and each within its option's range.
bool ReadDecimal(const char* option, const std::string& text, double lo, double hi, double& out, std::string& message) {
    double v = 0;
    // from_chars ignores the locale and takes no leading space or plus sign. It stops at the first
    // character that does not fit, so "0x10" ends after the 0 and fails the test for a fully used
    // text. `out` is left alone on failure.
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (err != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < lo || v > hi) {
        message = fmt::format("{}: expected a number from {} to {}, got \"{}\"", option, lo, hi, text);
        return false;
    }
    out = v;
    return true;
}

bool ReadWhole(const char* option, const std::string& text, unsigned long long lo, unsigned long long hi,
               unsigned long long& out, std::string& message) {
    unsigned long long v = 0;
    // An unsigned from_chars takes no sign, so "-1" is an error instead of wrapping round to a
    // huge number. A value too large for 64 bits comes back as an error code.
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
    if (err != std::errc() || end != text.data() + text.size() || v < lo || v > hi) {
        message = fmt::format("{}: expected a whole number from {} to {}, got \"{}\"", option, lo, hi, text);
        return false;
    }
    out = v;
    return true;
}

}  // namespace

// Plain options are written straight into `o` while CLI11 parses; numbers, the window size and the
// --set values go through local text first and are converted afterwards. An empty text means the
// option was not given and keeps the default in AppOptions. On a return of 2 some fields may
// already be changed.
int ParseCommandLine(int argc, char** argv, AppOptions& o, std::string& message) {
    CLI::App app{"Nitro Ridge: a 3D motorbike stunt game", "nitroridge"};
    std::string window;
    // Numbers are read as text and checked below.
    std::string seedText, fixedDtText, secondsText, framesText, frameDtText;
    app.add_option("--scene", o.scene, "Scene number 0..5 or the name of a file in assets/scenes/");
    app.add_flag("--headless", o.headless, "No window, no sound device; a virtual clock");
    app.add_option("--data-dir", o.dataDir,
                   "Save store and logs (default: the XDG data directory; a --headless run without it keeps "
                   "its store in memory and writes no log file, so it never touches a player's save)");
    app.add_option("--seed", seedText, "Random seed, 0 to 18446744073709551615");
    app.add_option("--window", window, "Window size WxH (default 1280x720)");
    app.add_flag("--fullscreen", o.fullscreen, "Full-screen window");
    app.add_flag("--gles", o.gles, "OpenGL ES 3.0 context (the Android path)");
    app.add_option("--fixed-dt", fixedDtText, "Fixed physics step in seconds, 0.0001 to 1");
    app.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));
    auto* secs = app.add_option("--seconds", secondsText, "Stop after this much game time, up to 1000000 s");
    auto* frames = app.add_option("--frames", framesText, "Stop after this many frames, up to 1000000000");
    // Giving both limits is a parse error, so Run gets at most one of them from the command line.
    secs->excludes(frames);
    app.add_option("--frame-dt", frameDtText, "Virtual clock frame step of headless runs, 0.0001 to 1 (default 1/60)");
    // A path that does not exist is refused during parsing; the content is read later, in Setup.
    app.add_option("--input-script", o.inputScript, "JSON timeline of input events")->check(CLI::ExistingFile);
    app.add_flag("--autopilot", o.autopilot, "The built-in rider drives the player's vehicle");
    std::vector<std::string> sets;
    app.add_option("--set", sets,
                   "KEY=VALUE: write a store value before the first scene loads (repeatable); VALUE is an "
                   "integer (3), a float (0.5) or quoted text (\"Rider\")");
    app.add_option("--trace", o.traces, "[PATH:]Component.field sampled every fixed step (repeatable)");
    app.add_option("--report", o.report, "Write a JSON report at exit");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame");
    app.add_option("--telemetry", o.telemetry,
                   "Stream one JSON line a frame to PATH, flushed: clock, scene, and in a career level its state, "
                   "timer, respawns and the bike's pose and speed");
    // The help exception derives from ParseError, so its handler has to come first, or --help
    // would end with exit code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        message = app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        message = e.what();
        return 2;
    }
    // Scratch values shared by the checks below. Each is copied to its field only after the reader
    // has accepted it.
    double d = 0;
    unsigned long long n = 0;
    if (!seedText.empty()) {
        if (!ReadWhole("--seed", seedText, 0, ~0ull, n, message)) return 2;
        o.seed = n;
    }
    if (!fixedDtText.empty()) {
        // The lower bound is above zero, which keeps 0 free to mean "use the project setting".
        if (!ReadDecimal("--fixed-dt", fixedDtText, 1e-4, 1, d, message)) return 2;
        o.fixedDt = static_cast<float>(d);
    }
    if (!secondsText.empty()) {
        // Zero is refused because in AppOptions it stands for no limit; --frames starts at 1 for
        // the same reason.
        if (!ReadDecimal("--seconds", secondsText, 1e-6, 1e6, d, message)) return 2;
        o.seconds = d;
    }
    if (!framesText.empty()) {
        if (!ReadWhole("--frames", framesText, 1, 1000000000, n, message)) return 2;
        o.frames = static_cast<long long>(n);
    }
    if (!frameDtText.empty()) {
        if (!ReadDecimal("--frame-dt", frameDtText, 1e-4, 1, d, message)) return 2;
        o.frameDt = static_cast<float>(d);
    }
    if (!window.empty()) {
        std::smatch m;
        // At most five digits a side keeps the numbers within reach of stoi, so the conversions
        // below cannot throw. "1280x720" gives 1280 and 720, while "1280X720" or "1280x720 " is
        // refused.
        static const std::regex re("^([0-9]{2,5})x([0-9]{2,5})$");
        if (!std::regex_match(window, m, re)) {
            message = "--window: expected WIDTHxHEIGHT such as 1280x720, got \"" + window + "\"";
            return 2;
        }
        o.windowWidth = std::stoi(m[1]);
        o.windowHeight = std::stoi(m[2]);
    }
    // Checks the form only. The optional path ends at the colon and the field may hold further
    // dots: "Bike/Body:Rigidbody.velocity.x" splits into the path "Bike/Body", the component
    // "Rigidbody" and the field "velocity.x". TraceSystem::Check gets the text later, in Setup.
    static const std::regex traceRe(R"(^([^:]+:)?[A-Za-z_][A-Za-z0-9_]*\.[A-Za-z_][A-Za-z0-9_.]*$)");
    for (auto& t : o.traces)
        if (!std::regex_match(t, traceRe)) {
            message = "--trace: expected [PATH:]Component.field, got \"" + t + "\"";
            return 2;
        }
    // The first bad setting ends the parsing; those before it are already in o.sets.
    for (const auto& kv : sets) {
        std::string err;
        StoreSetting setting;
        if (!ParseStoreSetting(kv, setting, err)) {
            message = "--set: " + err;
            return 2;
        }
        o.sets.push_back(std::move(setting));
    }
    return -1;
}

// The form of the value decides its type: 3 is an int, 3.0 and 1e3 are floats, "3" in quotes is
// text. The quotes have to survive the shell, so they usually need quoting themselves. Use `out`
// only after a true result, since the key is filled in before the value is checked.
bool ParseStoreSetting(const std::string& text, StoreSetting& out, std::string& error) {
    // The key has no spaces and ends at the first equals sign, so a quoted value may contain more
    // of them: NAME="a=b" gives the key NAME and the text a=b.
    static const std::regex pair(R"(^([^=\s]+)=(.*)$)");
    static const std::regex integer(R"(^[+-]?[0-9]+$)");
    static const std::regex real(R"(^[+-]?([0-9]+\.[0-9]*|\.[0-9]+|[0-9]+)([eE][+-]?[0-9]+)?$)");
    std::smatch m;
    if (!std::regex_match(text, m, pair)) {
        error = "expected KEY=VALUE, got \"" + text + "\"";
        return false;
    }
    out.key = m[1];
    std::string v = m[2];
    // Tested before the float pattern, which matches plain digits too and would turn every integer
    // into a float.
    if (std::regex_match(v, integer)) {
        errno = 0;
        long long n = std::strtoll(v.c_str(), nullptr, 10);
        // Read as 64 bits first, so 3000000000 is seen as out of range instead of being cut to 32
        // bits. ERANGE catches numbers too long even for that.
        if (errno == ERANGE || n < INT32_MIN || n > INT32_MAX) {
            error = "integer " + v + " for " + out.key + " is outside the store's 32-bit range";
            return false;
        }
        out.value = static_cast<int>(n);
        return true;
    }
    if (std::regex_match(v, real)) {
        out.value = std::strtof(v.c_str(), nullptr);
        return true;
    }
    // The length test refuses a lone quote mark, which would otherwise count as both the opening
    // and the closing one. Two quotes with nothing between them give an empty text.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        out.value = v.substr(1, v.size() - 2);
        return true;
    }
    error = "the value of " + out.key + " must be an integer, a float or quoted text, got \"" + v + "\"";
    return false;
}

}  // namespace nr
