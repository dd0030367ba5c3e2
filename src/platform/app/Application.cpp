/*
 * Drives one run of the game from parsed options to a process exit code. Run calls Setup, then
 * Step until a limit, a quit request or a script error ends the loop, then saves the screenshot
 * and the report while the devices and the world still exist, and calls Shutdown last. Impl holds
 * the devices, the counters that Step adds to and BuildReport reads, and the fatal message that a
 * scripted call sets and the loop checks. Systems in the world keep plain pointers to the render
 * device, so the world has to be destroyed before the devices.
 */
#include "platform/app/Application.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <type_traits>
#include <variant>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include "platform/app/PlatformSetup.h"
#include "platform/audio/AudioDevice.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/app/TelemetrySystem.h"
#include "platform/app/TraceSystem.h"
#include "platform/device/Device.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/WindowDevice.h"
#include "platform/ui/UiSystem.h"
#include "platform/object/Debug.h"
#include "platform/object/LoadError.h"
#include "platform/object/ObjectTypes.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/Random.h"
#include "platform/object/RunFlags.h"
#include "platform/object/SceneManager.h"
#include "platform/object/StaticReset.h"
#include "platform/object/TypeRegistry.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/store/PrefStore.h"

namespace nr {

namespace {
// Whether a scripted argument has the kind the operation takes (no argument always does: the
// operation then gets its default, as a control's event without a value gives it).
bool ArgFits(ArgKind kind, const ActionArg& a) {
    if (std::holds_alternative<std::monostate>(a)) return true;
    switch (kind) {
        case ArgKind::None:
            return false;
        case ArgKind::Int:
            // A whole number written as a float is accepted: 3.0 passes, 2.5 does not. The size
            // limit keeps the value inside the range of a 32-bit int, and infinity fails it; NaN
            // fails the comparison with its own floor.
            if (auto f = std::get_if<float>(&a)) return *f == std::floor(*f) && std::fabs(*f) < 2.1e9f;
            return std::holds_alternative<int>(a);
        case ArgKind::Float:
            return std::holds_alternative<int>(a) || std::holds_alternative<float>(a);
        case ArgKind::Bool:
            return std::holds_alternative<bool>(a);
        case ArgKind::Text:
            return std::holds_alternative<std::string>(a);
        case ArgKind::Object:
            // A scripted value never counts as an object, so an operation of this kind can only be
            // called without an argument.
            return false;
    }
    return false;
}

// Wording for the error text of RunScriptCall. A missing argument never gets here, because ArgFits
// accepts it for every kind.
const char* ArgName(const ActionArg& a) {
    if (std::holds_alternative<int>(a)) return "an integer";
    if (std::holds_alternative<float>(a)) return "a number";
    if (std::holds_alternative<bool>(a)) return "a boolean";
    if (std::holds_alternative<std::string>(a)) return "a text";
    return "an object";
}

// "Object:Component.method" from the input script, with its argument. A missing object is
// only a warning (it may come later); an argument of the wrong kind is an error in the script,
// returned as the message that ends the run.
std::string RunScriptCall(const ScriptCall& call, const std::string& script) {
    World* w = World::Current();
    GameObject* go = w ? w->FindByPath(call.target, true) : nullptr;
    // Null covers three cases at once: no current world, no object at the path, and no such
    // component on the object. All of them give the same warning and let the run go on.
    Component* c = go ? go->GetComponentByName(call.component) : nullptr;
    if (!c) {
        spdlog::warn("Script call: no {} on \"{}\"", call.component, call.target);
        return {};
    }
    const MethodInfo* m = c->typeInfo() ? c->typeInfo()->FindMethod(call.method) : nullptr;
    if (!m) {
        spdlog::warn("Script call: {} has no operation \"{}\"", call.component, call.method);
        return {};
    }
    // Checked before the message is sent, so an operation never sees a value of the wrong kind.
    // The returned text names the script file and the index of the event, and the caller in Setup
    // stores it as the fatal message.
    if (!ArgFits(m->arg, call.arg))
        return fmt::format(
            "input script {}: events[{}].arg: {}.{} takes {}, got {}", script, call.event, call.component, call.method,
            m->arg == ArgKind::None ? "no argument" : std::string("an argument of kind ") + ArgKindName(m->arg),
            ArgName(call.arg));
    c->SendMessage(call.method, call.arg);
    return {};
}

// A static inside the function is built on first use, so a registration can be added even during
// the static initialisation of another source file.
std::vector<std::function<void()>>& Registrations() {
    static std::vector<std::function<void()>> r;
    return r;
}

// Wall time of each frame in the first seconds after a scene became active: a hitch there is
// what a player sees as the scene "catching" just after it appears.
struct SceneStart {
    // Measured in clock time, not wall time: at 1/60 s a frame the window holds about 600 frames,
    // however long each took to compute.
    static constexpr double kWindowSeconds = 10.0;
    std::string scene;
    std::vector<double> frameMs;
    double clock = 0.0;  // clock seconds of the frames recorded
};

// Turns the recorded frame times into the report entry of one scene. For times of 50, 10, 10, 25
// and 10 ms the median is 10, the worst later frame is 25 ms at index 3, worstOverMedian is 2.5,
// and one frame counts as over twice the median. A scene without frames reports just its name and
// a zero count.
nlohmann::json SummarizeStart(const SceneStart& s) {
    nlohmann::json j;
    j["scene"] = s.scene;
    j["frames"] = s.frameMs.size();
    if (s.frameMs.empty()) return j;
    // Sorted as a copy, because the first frame and the index of the worst one depend on the
    // recorded order.
    std::vector<double> sorted(s.frameMs);
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    double median = n % 2 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]);
    j["firstMs"] = s.frameMs.front();
    j["medianMs"] = median;
    // The first frame carries the load and is judged on its own.
    size_t worst = 0;
    // Index 0 doubles as "none found yet", since the loop starts at 1. With a single frame it
    // stays 0 and the worst-frame keys are left out.
    int over = 0;
    for (size_t i = 1; i < s.frameMs.size(); ++i) {
        if (worst == 0 || s.frameMs[i] > s.frameMs[worst]) worst = i;
        if (s.frameMs[i] > 2.0 * median) ++over;
    }
    if (worst > 0) {
        j["worstMs"] = s.frameMs[worst];
        j["worstFrame"] = worst;
        j["worstOverMedian"] = median > 0 ? s.frameMs[worst] / median : 0.0;
    }
    j["framesOver2xMedian"] = over;
    return j;
}
}  // namespace

// State kept out of the header, so that users of Application need not include the device and trace
// headers.
struct Application::Impl {
    PlatformDevices devices;
    // Owned by the world and null without --trace. It dangles once the world is gone, so
    // BuildReport has to run before Shutdown.
    TraceSystem* trace = nullptr;
    double elapsed = 0.0;  // clock seconds run
    long long frames = 0;
    std::string fatal;  // a problem found while running that ends the run with exit code 2
    double frameSecondsTotal = 0.0;
    double loadMs = 0.0;
    std::deque<SceneStart> starts;  // the latest scenes' first seconds, oldest first
    static constexpr size_t kStartsKept = 16;
};

Application::Application(AppOptions options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {}

// Without this call the members would go in reverse order of declaration, freeing the devices in
// impl_ before the world that still points to them. After a Run that already shut down, the second
// call finds no world and resets empty pointers.
Application::~Application() { Shutdown(); }

void Application::AddTypeRegistration(std::function<void()> fn) { Registrations().push_back(std::move(fn)); }

// Platform types come first, then the game modules in the order they were added. The flag is per
// process, so a registration added after the first call is never run.
void Application::RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPlatformTypes();
    for (auto& r : Registrations()) r();
}

// Cheap checks come before costly or visible steps: bad settings, traces or scripts fail before a
// window opens. On false the reason is in `error`, and Shutdown or the destructor releases
// whatever was already built.
bool Application::Setup(std::string& error) {
    spdlog::set_level(spdlog::level::from_str(options_.logLevel));
    Debug::InstallRecorder();
    StaticReset::ResetAll();
    try {
        ProjectSettings::Get().Load(AssetPaths::Resolve("project.json"));
    } catch (const LoadError& e) {
        error = e.what();
        return false;
    }
    Time::fixedDeltaTime = options_.fixedDt > 0 ? options_.fixedDt : ProjectSettings::Get().fixedTimestep;
    Time::fixedUnscaledDeltaTime = Time::fixedDeltaTime;
    Random::InitState(options_.seed);
    RunFlags::headless = options_.headless;
    RunFlags::autopilot = options_.autopilot;
    RegisterAllTypes();
    for (const auto& t : options_.traces)
        if (!TraceSystem::Check(t, &error)) return false;

    // Scripts, tests and benchmarks run headless: without an explicit --data-dir their store
    // lives in memory, so they never read or overwrite a player's real save.
    if (options_.headless && options_.dataDir.empty()) {
        PrefStore::Instance().OpenInMemory();
    } else {
        std::filesystem::path dataDir =
            options_.dataDir.empty() ? PrefStore::DefaultDataDir() : std::filesystem::path(options_.dataDir);
        // A failure to create the directory is not reported here; it shows when the log file
        // cannot be opened, and that only costs the log file.
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        try {
            // The last argument truncates the file, so the log holds one run. The sink is added
            // next to the existing ones, so messages still go to those as well.
            auto file =
                std::make_shared<spdlog::sinks::basic_file_sink_mt>((dataDir / "nitroridge.log").string(), true);
            spdlog::default_logger()->sinks().push_back(file);
        } catch (const spdlog::spdlog_ex& e) {
            spdlog::warn("No log file in {}: {}", dataDir.string(), e.what());
        }
        PrefStore::Instance().Open(dataDir);  // on failure it logs why and keeps progress in memory
    }
    // Has to follow the opening of the store and precede the scene load, so that the first scene
    // already reads these values.
    for (const auto& set : options_.sets)
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // The held type picks the setter: KEY=3 is stored with SetInt, KEY=0.5 with
                // SetFloat and quoted text with SetString.
                if constexpr (std::is_same_v<V, int>) PrefStore::Instance().SetInt(set.key, v);
                else if constexpr (std::is_same_v<V, float>) PrefStore::Instance().SetFloat(set.key, v);
                else PrefStore::Instance().SetString(set.key, v);
            },
            set.value);

    std::optional<InputScript> script;
    if (!options_.inputScript.empty()) {
        std::string scriptError;
        script = InputScript::Load(options_.inputScript, &scriptError);
        if (!script) {
            error = scriptError;
            return false;
        }
    }
    if (!OpenDevices(options_, impl_->devices, &error)) return false;

    world_ = std::make_unique<World>();
    // Made current before any system is installed or any scene loaded, since scripted calls look
    // up their objects through World::Current.
    World::SetCurrent(world_.get());
    InstallPlatformSystems(*world_, impl_->devices);
    if (!options_.traces.empty()) impl_->trace = world_->AddSystem(std::make_unique<TraceSystem>(options_.traces));
    if (!options_.telemetry.empty()) {
        auto telemetry = std::make_unique<TelemetrySystem>();
        // An unusable output path ends Setup here, before the scene loads.
        if (!telemetry->Open(options_.telemetry, &error)) return false;
        world_->AddSystem(std::move(telemetry));
    }
    if (script) {
        // The input system exists by now because InstallPlatformSystems added it above.
        InputScriptPlayer& player = world_->GetSystem<InputSystem>()->PlayScript(std::move(*script));
        player.onCall = [this](const ScriptCall& call) {
            std::string problem = RunScriptCall(call, options_.inputScript);
            // Only the first problem is kept. It does not stop the current frame: the loop in Run
            // sees it before the next one.
            if (!problem.empty() && impl_->fatal.empty()) impl_->fatal = problem;
        };
        // Hooked now, not at the UI's first frame, so that events at t = 0 reach controls.
        if (auto* ui = world_->GetSystem<UiSystem>()) {
            player.onClick = [ui](const std::string& p) { ui->ScriptClick(p); };
            player.onPress = [ui](const std::string& p) { ui->ScriptPress(p); };
            player.onRelease = [ui](const std::string& p) { ui->ScriptRelease(p); };
        }
    }

    // Hooked up before the first load below, so that scene gets an entry too. A negative index
    // means the scene has no number, and its name is recorded instead. The plain pointer to Impl
    // is good for as long as the world lives, since Shutdown drops the world first.
    world_->scenes().AddSceneLoaded([impl = impl_.get()](int index, const std::string& name) {
        if (impl->starts.size() == Impl::kStartsKept) impl->starts.pop_front();
        impl->starts.push_back(SceneStart{index >= 0 ? std::to_string(index) : name, {}, 0.0});
    });

    auto t0 = std::chrono::steady_clock::now();
    try {
        world_->scenes().LoadSceneNow(options_.scene);
    } catch (const LoadError& e) {
        error = e.what();
        return false;
    }
    impl_->loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return true;
}

// Wall time and clock time are kept apart: `seconds` is what the frame cost to compute, `dt` is
// how far the game clock moved. The run limits use the second, the timings in the report the
// first.
void Application::Step(float dt) {
    auto t0 = std::chrono::steady_clock::now();
    world_->Frame(dt);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    impl_->frameSecondsTotal += seconds;
    // A scene that became active during this frame counts it as its first.
    if (!impl_->starts.empty() && impl_->starts.back().clock < SceneStart::kWindowSeconds - 1e-9) {
        impl_->starts.back().frameMs.push_back(seconds * 1000.0);
        impl_->starts.back().clock += dt;
    }
    impl_->elapsed += dt;
    impl_->frames += 1;
}

// Returns 0 for a normal end, 1 without a display or when an output file cannot be written, and 2
// for a failed Setup or a script error.
int Application::Run() {
    if (!options_.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        spdlog::error("No display found: run with --headless, or under a display server (xvfb-run ./play ...)");
        return 1;
    }
    std::string error;
    if (!Setup(error)) {
        spdlog::error("{}", error);
        return 2;
    }
    const double limitSeconds = options_.seconds;
    const long long limitFrames = options_.frames;
    // Tested before each frame. Zero limits are off, and the margin on the seconds absorbs the
    // rounding of many added steps.
    auto done = [&] {
        if (!impl_->fatal.empty()) return true;
        if (Device::quitRequested()) return true;
        if (limitFrames > 0 && impl_->frames >= limitFrames) return true;
        if (limitSeconds > 0 && impl_->elapsed >= limitSeconds - 1e-9) return true;
        return false;
    };
    if (options_.headless) {
        if (limitSeconds <= 0 && limitFrames <= 0)
            spdlog::warn("Headless run without --seconds or --frames: running until interrupted");
        while (!done()) {
            float dt = options_.frameDt;
            // The last step is cut to land on the limit: with --seconds 0.04 and steps of 1/60 s,
            // two full steps are followed by one of about 0.0067 s.
            if (limitSeconds > 0) dt = static_cast<float>(std::min<double>(dt, limitSeconds - impl_->elapsed));
            if (dt <= 0) break;
            Step(dt);
        }
    } else {
        auto last = std::chrono::steady_clock::now();
        // Once done() is true the window is no longer polled; a false result from PollEvents ends
        // the loop as well.
        while (!done() && (!impl_->devices.window || impl_->devices.window->PollEvents())) {
            auto now = std::chrono::steady_clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            // After a stall the game slows down instead of jumping: a frame that took 2 s advances
            // the clock by 0.1 s. The next line keeps the step above zero when two clock readings
            // are equal.
            dt = std::min(dt, 0.1f);
            if (dt <= 0) dt = 1e-4f;
            Step(dt);
        }
    }
    // A failed screenshot or report sets 1, also over the 2 of a script error.
    int code = 0;
    if (!impl_->fatal.empty()) {
        spdlog::error("{}", impl_->fatal);
        code = 2;
    }
    if (!options_.screenshot.empty()) {
        std::string shotError;
        // Needs the render device, so it comes before Shutdown. For a headless run OpenDevices
        // creates a real renderer when a screenshot is asked for.
        if (!impl_->devices.render->SaveScreenshot(options_.screenshot, &shotError)) {
            spdlog::error("Screenshot failed: {}", shotError);
            code = 1;
        }
    }
    if (!options_.report.empty()) {
        std::ofstream out(options_.report);
        if (!out) {
            spdlog::error("Cannot write the report to {}", options_.report);
            code = 1;
        } else {
            out << BuildReport().dump(2) << "\n";
        }
    }
    Shutdown();
    return code;
}

// Reads the trace, the store and the scene list as they stand, so it has to run while the world is
// alive and the store open. A scene without a number is reported by name.
nlohmann::json Application::BuildReport() const {
    nlohmann::json r;
    if (world_) {
        const SceneManager& sm = world_->scenes();
        if (sm.activeSceneIndex() >= 0) r["scene"] = sm.activeSceneIndex();
        else r["scene"] = sm.activeSceneName();
    }
    // Rounded to the microsecond so a 2 s run reports 2, not 1.9999999.
    r["time"] = std::round(impl_->elapsed * 1e6) / 1e6;
    r["frames"] = impl_->frames;
    r["trace"] = impl_->trace ? impl_->trace->Result() : nlohmann::json::object();
    r["store"] = PrefStore::Instance().Snapshot();
    r["log"] = {{"warnings", Debug::RecordedWarnings()}, {"errors", Debug::RecordedErrors()}};
    nlohmann::json starts = nlohmann::json::array();
    for (const SceneStart& s : impl_->starts) starts.push_back(SummarizeStart(s));
    // sceneLoadMs covers only the load done by Setup; frameMsMean is wall time over all frames, or
    // 0 if none ran.
    r["timings"] = {{"sceneLoadMs", impl_->loadMs},
                    {"frameMsMean", impl_->frames ? impl_->frameSecondsTotal * 1000.0 / impl_->frames : 0.0},
                    {"sceneStarts", starts}};
    return r;
}

// Can be called repeatedly. Without a world, after a failed Setup or an earlier call, only the
// renderer and the window are left to release, in that order.
void Application::Shutdown() {
    if (!world_) {
        impl_->devices.render.reset();
        impl_->devices.window.reset();
        return;
    }
    if (World::Current() == world_.get()) World::SetCurrent(nullptr);
    // Destroying the world destroys its systems, among them the audio system that owns the sound
    // device. The renderer goes after them, and the window last because the renderer was created
    // on it.
    world_.reset();
    if (impl_->devices.sdlInput) SdlInput::Shutdown();
    impl_->devices.sdlInput = false;
    impl_->devices.render.reset();
    impl_->devices.window.reset();
    PrefStore::Instance().Close();
}

}  // namespace nr
