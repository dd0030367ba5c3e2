// Plays a career level of the windowed game on its real keyboard: follows the game's --telemetry
// stream, lets the key rider (KeyRider.h) look at the bike every tenth of a second of game time,
// and sends its key presses to the X display as key events (XTest), the way a keyboard would.
//
//   nr_keyrider_x --telemetry PATH [--timeout SECONDS] [--log PATH]
//
// It waits for the level to be in play, rides until the level is clear (exit 0) or the timeout
// in wall seconds runs out, the game ends or the game over dialogue shows (exit 1), and prints
// one line with the outcome. Keys go to the window with the keyboard focus; walk.sh and ride.sh
// give the game's window the focus first.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "career/track/CareerTrackTypes.h"
#include "career/track/LevelFileParser.h"
#include "career/track/TrackPiece.h"
#include "career/track/TrackTheme.h"
#include "keyrider/KeyRider.h"
#include "platform/object/LoadError.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

// The keyboard: SDL's key names to X key codes, and every key held let go at the end.
class Keyboard {
public:
    bool Open(std::string* error) {
        display_ = XOpenDisplay(nullptr);
        if (!display_) {
            *error = "cannot open the X display (is DISPLAY set?)";
            return false;
        }
        int event = 0, errorBase = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display_, &event, &errorBase, &major, &minor)) {
            *error = "the X server has no XTest extension";
            return false;
        }
        const std::pair<const char*, KeySym> keys[] = {
            {"Up", XK_Up}, {"Down", XK_Down}, {"Left", XK_Left}, {"Right", XK_Right}};
        for (const auto& [name, sym] : keys) codes_[name] = XKeysymToKeycode(display_, sym);
        return true;
    }
    ~Keyboard() {
        if (!display_) return;
        for (const auto& [name, code] : codes_)
            if (down_[name]) XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XFlush(display_);
        XCloseDisplay(display_);
    }
    void Send(const std::vector<nr::KeyRider::Key>& keys) {
        for (const auto& k : keys) {
            auto it = codes_.find(k.name);
            if (it == codes_.end()) continue;
            XTestFakeKeyEvent(display_, it->second, k.down ? True : False, CurrentTime);
            down_[k.name] = k.down;
        }
        if (!keys.empty()) XFlush(display_);
    }

private:
    Display* display_ = nullptr;
    std::map<std::string, KeyCode> codes_;
    std::map<std::string, bool> down_;
};

// Follows a file another program is writing, as `tail -f` does: the newest whole line so far.
class Follower {
public:
    explicit Follower(std::string path) : path_(std::move(path)) {}
    ~Follower() {
        if (fd_ >= 0) close(fd_);
    }
    // True with the newest whole line written since the last call.
    bool Newest(std::string& line) {
        if (fd_ < 0) fd_ = open(path_.c_str(), O_RDONLY);
        if (fd_ < 0) return false;
        char buf[65536];
        bool got = false;
        for (;;) {
            ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0) break;
            pending_.append(buf, static_cast<size_t>(n));
        }
        size_t end = pending_.rfind('\n');
        if (end == std::string::npos) return false;
        size_t begin = pending_.rfind('\n', end == 0 ? 0 : end - 1);
        begin = (begin == std::string::npos || begin >= end) ? 0 : begin + 1;
        if (end > begin) {
            line = pending_.substr(begin, end - begin);
            got = true;
        }
        pending_.erase(0, end + 1);
        return got;
    }

private:
    std::string path_;
    int fd_ = -1;
    std::string pending_;
};

nr::Vector3 Vec(const nlohmann::json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()}; }

int Usage() {
    std::fprintf(stderr, "usage: nr_keyrider_x --telemetry PATH [--timeout SECONDS] [--log PATH]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string telemetry, logPath;
    double timeout = 300;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--telemetry" && i + 1 < argc) telemetry = argv[++i];
        else if (a == "--timeout" && i + 1 < argc) timeout = std::atof(argv[++i]);
        else if (a == "--log" && i + 1 < argc) logPath = argv[++i];
        else return Usage();
    }
    if (telemetry.empty() || !(timeout > 0)) return Usage();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::string error;
    Keyboard keyboard;
    if (!keyboard.Open(&error)) {
        std::fprintf(stderr, "nr_keyrider_x: %s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(logPath.empty() ? nullptr : std::fopen(logPath.c_str(), "w"),
                                                        [](std::FILE* f) { return f ? std::fclose(f) : 0; });

    Follower follow(telemetry);
    nr::LevelDescription desc;
    std::unique_ptr<nr::TrackLayout> layout;
    std::unique_ptr<nr::KeyRider> rider;
    int level = -1, respawnsAtStart = 0, lateLooks = 0, looks = 0;
    double t0 = 0, nextLook = 0, lastT = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(); };
    auto lastLine = std::chrono::steady_clock::now();

    auto finish = [&](const char* outcome, const nlohmann::json& career, int code) {
        if (rider) keyboard.Send(rider->LetGo());
        int respawns = career.is_object() ? career.value("respawns", 0) - respawnsAtStart : 0;
        float timer = career.is_object() ? career.value("timer", 0.0f) : 0.0f;
        std::printf(
            "level %d: %s in %.0f s on the level's clock (%.1f s of game time), %d respawns, "
            "%d of %d looks late (wall %.0f s)\n",
            level + 1, outcome, timer, lastT - t0, respawns, lateLooks, looks, wall());
        std::fflush(stdout);
        return code;
    };

    nlohmann::json career;
    while (!stopRequested) {
        if (wall() > timeout) return finish("not cleared (timed out)", career, 1);
        std::string text;
        if (!follow.Newest(text)) {
            if (rider && std::chrono::steady_clock::now() - lastLine > std::chrono::seconds(5))
                return finish("not cleared (the game stopped writing)", career, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        lastLine = std::chrono::steady_clock::now();
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.contains("career")) continue;
        career = line["career"];
        const std::string state = career.value("state", "");
        const double t = line.value("t", 0.0);
        const bool hasBike = career.contains("bike");

        if (!rider) {
            if (state != "play" || !hasBike) continue;
            level = career.value("level", -1);
            char name[32];
            std::snprintf(name, sizeof name, "levels/career/level%02d", level);
            try {
                desc = nr::LevelFileParser::ParseFile(nr::CareerLevelFile(name));
            } catch (const nr::LoadError& e) {
                std::fprintf(stderr, "nr_keyrider_x: %s\n", e.what());
                return 2;
            }
            layout = std::make_unique<nr::TrackLayout>(desc, nr::TrackTheme::Get(desc.theme));
            rider = std::make_unique<nr::KeyRider>(*layout, desc.markers);
            respawnsAtStart = career.value("respawns", 0);
            t0 = lastT = t;
            nextLook = nr::KeyRider::kLookEvery;
            keyboard.Send(rider->Start());
            continue;
        }
        lastT = t;
        if (state == "clear") return finish("cleared", career, 0);
        if (state == "over") return finish("not cleared (game over)", career, 1);
        if (state != "play" || !hasBike) continue;

        const double ride = t - t0;
        if (ride < nextLook - 1e-6) continue;
        // A frame that came after a look was due (the game's frames are longer than a look's gap).
        looks += 1;
        if (ride > nextLook + 0.05) lateLooks += 1;
        while (nextLook <= ride + 1e-6) nextLook += nr::KeyRider::kLookEvery;

        const nlohmann::json& b = career["bike"];
        nr::KeyRider::View v;
        v.t = ride;
        v.position = Vec(b["pos"]);
        v.forward = Vec(b["fwd"]);
        v.upY = b["up"].at(1).get<float>();
        v.speed = b.value("speed", 0.0f);
        v.grounded = b.value("grounded", true);
        std::vector<nr::KeyRider::Key> keys = rider->Look(v);
        keyboard.Send(keys);
        if (log) {
            // How far right of the centre line, against the half width of the deck there.
            const nr::TrackPose at = layout->PoseAt(rider->distance());
            const float off = nr::Vector3::Dot(v.position - at.position, at.Right());
            float half = 0;
            for (const nr::LaidPiece& p : layout->pieces())
                if (rider->distance() >= p.startDistance) half = p.width * 0.5f;
            std::fprintf(log.get(), "t %.3f d %.1f v %.1f grounded %d respawns %d off %.1f/%.1f %s", ride,
                         rider->distance(), v.speed, v.grounded ? 1 : 0, career.value("respawns", 0) - respawnsAtStart,
                         off, half, nr::PieceKindName(rider->KindAt(rider->distance())));
            for (const auto& k : keys) std::fprintf(log.get(), " %s%s", k.down ? "+" : "-", k.name.c_str());
            std::fprintf(log.get(), "\n");
            std::fflush(log.get());
        }
    }
    return finish("not cleared (stopped)", career, 1);
}
