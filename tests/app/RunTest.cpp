#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "GameTypes.h"
#include "platform/app/Application.h"
#include "platform/object/World.h"

using namespace nr;

namespace {

// The game's scenes need the game's component types, as main() registers them.
const bool kGameTypes = (Application::AddTypeRegistration(RegisterGameTypes), true);

std::filesystem::path TempDir(const std::string& name) {
    auto d = std::filesystem::temp_directory_path() / ("nitroridge-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

TEST(Run, HeadlessSceneWritesTheReport) {
    auto dir = TempDir("run");
    AppOptions o;
    o.headless = true;
    o.scene = "0";
    o.seconds = 2.0;
    o.dataDir = dir.string();
    o.report = (dir / "r.json").string();
    Application app(o);
    EXPECT_EQ(app.Run(), 0);
    std::ifstream in(o.report);
    ASSERT_TRUE(in.good());
    nlohmann::json r = nlohmann::json::parse(in);
    EXPECT_EQ(r["time"], 2);
    EXPECT_EQ(r["scene"], 0);
    EXPECT_EQ(r["frames"], 120);
    for (const char* key : {"trace", "store", "log", "timings"}) EXPECT_TRUE(r.contains(key)) << key;
    EXPECT_TRUE(r["log"]["errors"].is_array());
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3"));
    std::filesystem::remove_all(dir);
}

// A headless run with no --data-dir keeps its store in memory: the player's data directory
// (here a stand-in XDG_DATA_HOME) gets neither a store nor a log file.
TEST(Run, HeadlessRunWithoutDataDirLeavesThePlayersSaveAlone) {
    auto home = TempDir("xdg");
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    AppOptions o;
    o.headless = true;
    o.scene = "0";
    o.frames = 3;
    o.report = (home.parent_path() / ("r-" + std::to_string(::getpid()) + ".json")).string();
    Application app(o);
    EXPECT_EQ(app.Run(), 0);
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(std::filesystem::exists(home / "nitroridge")) << "the run wrote into the player's data directory";
    std::ifstream in(o.report);
    ASSERT_TRUE(in.good());
    EXPECT_TRUE(nlohmann::json::parse(in)["store"].is_object());
    std::filesystem::remove(o.report);
    std::filesystem::remove_all(home);
}

TEST(Run, BrokenOrMissingSceneExitsNonZero) {
    auto dir = TempDir("bad");
    AppOptions o;
    o.headless = true;
    o.scene = "no-such-scene";
    o.frames = 1;
    o.dataDir = dir.string();
    Application app(o);
    EXPECT_EQ(app.Run(), 2);
    std::filesystem::remove_all(dir);
}

TEST(Run, TraceSamplesAFieldEveryFixedStepAndRefusesAnUnknownOne) {
    auto dir = TempDir("trace");
    AppOptions o;
    o.headless = true;
    o.scene = "0";
    o.frames = 30;  // half a second at 60 Hz: 25 fixed steps of 0.02 s
    o.dataDir = dir.string();
    o.traces = {"Main Camera:Camera.fieldOfView"};
    {
        Application app(o);
        std::string err;
        ASSERT_TRUE(app.Setup(err)) << err;
        for (int i = 0; i < 30; ++i) app.Step(1.0f / 60.0f);
        nlohmann::json r = app.BuildReport();
        EXPECT_FALSE(r["trace"]["Main Camera:Camera.fieldOfView"].empty());
        app.Shutdown();
    }
    for (const char* bad : {"Camera.fieldOfVeiw", "Camra.fieldOfView"}) {
        o.traces = {bad};
        Application app(o);
        std::string err;
        EXPECT_FALSE(app.Setup(err)) << bad;
        EXPECT_NE(err.find(bad), std::string::npos) << err;
        app.Shutdown();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
