#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "career/CareerTelemetry.h"
#include "platform/app/TelemetrySystem.h"
#include "platform/app/Application.h"
#include "platform/object/World.h"
#include "testkit/TempDir.h"

using namespace nr;
using nr::test::TempDir;

namespace {

// The game's scenes need the game's component types, as main() registers them.
const bool kGameTypes = (Application::AddTypeRegistration(RegisterGameTypes), true);

TEST(Run, HeadlessSceneWritesTheReport) {
    TempDir dir("nr-run");
    AppOptions o;
    o.headless = true;
    o.scene = "0";
    o.seconds = 2.0;
    o.dataDir = dir.path().string();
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
    // Every frame of a run shorter than the ten-second window counts towards the scene's start.
    const auto& starts = r["timings"]["sceneStarts"];
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["scene"], "0");
    EXPECT_EQ(starts[0]["frames"], 120);
    EXPECT_GT(starts[0]["medianMs"].get<double>(), 0.0);
    EXPECT_TRUE(starts[0].contains("worstOverMedian"));
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3"));
}

// A headless run with no --data-dir keeps its store in memory: the player's data directory
// (here a stand-in XDG_DATA_HOME) gets neither a store nor a log file.
TEST(Run, HeadlessRunWithoutDataDirLeavesThePlayersSaveAlone) {
    TempDir xdg("nr-xdg");
    const std::filesystem::path& home = xdg.path();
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
}

TEST(Run, BrokenOrMissingSceneExitsNonZero) {
    TempDir dir("nr-run");
    AppOptions o;
    o.headless = true;
    o.scene = "no-such-scene";
    o.frames = 1;
    o.dataDir = dir.path().string();
    Application app(o);
    EXPECT_EQ(app.Run(), 2);
}

TEST(Run, TraceSamplesAFieldEveryFixedStepAndRefusesAnUnknownOne) {
    TempDir dir("nr-run");
    AppOptions o;
    o.headless = true;
    o.scene = "0";
    o.frames = 30;  // half a second at 60 Hz: 25 fixed steps of 0.02 s
    o.fixedDt = 0.02f;
    o.dataDir = dir.path().string();
    const std::string fov = "Main Camera:Camera.fieldOfView";
    o.traces = {fov};
    {
        Application app(o);
        std::string err;
        ASSERT_TRUE(app.Setup(err)) << err;
        for (int i = 0; i < 30; ++i) app.Step(1.0f / 60.0f);
        nlohmann::json r = app.BuildReport();
        const nlohmann::json& samples = r["trace"][fov];
        ASSERT_EQ(samples.size(), 25u);
        for (size_t i = 0; i < samples.size(); ++i) {
            EXPECT_NEAR(samples[i][0].get<double>(), 0.02 * static_cast<double>(i + 1), 1e-5) << "sample " << i;
            EXPECT_EQ(samples[i][1], 60) << "sample " << i;
        }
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
}

// --telemetry: a line a frame, in the file as soon as the frame is done (a reader follows the
// run live), with the career's state and the bike in the level's frame; a path that cannot be
// written ends the setup with a message naming it.
TEST(Run, TelemetryStreamsTheCareerLevelEveryFrame) {
    TelemetrySystem::AddSource(WriteCareerTelemetry);
    TempDir dir("nr-run");
    AppOptions o;
    o.headless = true;
    o.scene = "2";
    o.dataDir = dir.path().string();
    o.sets = {{"Mode_1_SelectedLevel", 2}};
    o.telemetry = (dir / "t.jsonl").string();
    {
        Application app(o);
        std::string err;
        ASSERT_TRUE(app.Setup(err)) << err;
        auto lines = [&] {
            std::ifstream in(o.telemetry);
            std::vector<nlohmann::json> out;
            for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
            return out;
        };
        for (int i = 1; i <= 20; ++i) {
            app.Step(1.0f / 60.0f);
            std::vector<nlohmann::json> got = lines();
            ASSERT_EQ(got.size(), static_cast<size_t>(i)) << "after frame " << i;
            EXPECT_EQ(got.back()["scene"], 2);
            EXPECT_NEAR(got.back()["t"].get<double>(), i / 60.0, 1e-4);
        }
        const nlohmann::json c = lines().back()["career"];
        EXPECT_EQ(c["level"], 2);
        EXPECT_EQ(c["respawns"], 0);
        EXPECT_TRUE(c["state"] == "objective" || c["state"] == "play") << c["state"];
        // At the start, in the level's frame: on the middle of the first straight, which runs
        // along +Z from the origin, the bike's root about 0.9 m over the deck.
        const nlohmann::json& b = c["bike"];
        EXPECT_NEAR(b["pos"][0].get<double>(), 0.0, 0.05);
        EXPECT_NEAR(b["pos"][1].get<double>(), 0.9, 0.1);
        EXPECT_GE(b["pos"][2].get<double>(), -0.1);
        EXPECT_LE(b["pos"][2].get<double>(), 10.0);
        EXPECT_NEAR(b["fwd"][2].get<double>(), 1.0, 0.01);
        app.Shutdown();
    }
    o.telemetry = (dir / "no-such-dir" / "t.jsonl").string();
    Application app(o);
    std::string err;
    EXPECT_FALSE(app.Setup(err));
    EXPECT_NE(err.find(o.telemetry), std::string::npos) << err;
    app.Shutdown();
}

}  // namespace
