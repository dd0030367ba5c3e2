#include <gtest/gtest.h>

#include "platform/app/AppOptions.h"

using namespace nr;

namespace {

int Parse(std::vector<std::string> args, AppOptions& o, std::string& msg) {
    args.insert(args.begin(), "nitroridge");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o, msg);
}

TEST(CommandLine, RejectsBadArgumentsWithOneClearMessage) {
    struct Row {
        std::vector<std::string> args;
        const char* mention;
    };
    const Row rows[] = {
        {{"--bogus"}, "--bogus"},
        {{"--window", "big"}, "WIDTHxHEIGHT"},
        {{"--seconds", "2", "--frames", "10"}, "excludes"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--frame-dt", "0"}, "--frame-dt"},
        {{"--log-level", "loud"}, "--log-level"},
        {{"--trace", "speed"}, "Component.field"},
        {{"--input-script", "/no/such/file.json"}, "/no/such/file.json"},
        {{"--seed", "abc"}, "--seed"},
    };
    for (const Row& r : rows) {
        AppOptions o;
        std::string msg;
        EXPECT_EQ(Parse(r.args, o, msg), 2) << r.args[0];
        EXPECT_NE(msg.find(r.mention), std::string::npos) << "message: " << msg;
        while (!msg.empty() && msg.back() == '\n') msg.pop_back();
        EXPECT_EQ(msg.find('\n'), std::string::npos) << "one line: " << msg;
    }
}

TEST(CommandLine, ReadsEveryOption) {
    AppOptions o;
    std::string msg;
    ASSERT_EQ(Parse({"--scene",
                     "test-ground",
                     "--headless",
                     "--data-dir",
                     "/tmp/x",
                     "--seed",
                     "7",
                     "--window",
                     "800x600",
                     "--gles",
                     "--fixed-dt",
                     "0.01",
                     "--frames",
                     "30",
                     "--frame-dt",
                     "0.05",
                     "--trace",
                     "Bike:BikeControl.speed",
                     "--trace",
                     "BikeControl.currentGear",
                     "--report",
                     "r.json",
                     "--screenshot",
                     "s.png",
                     "--autopilot",
                     "--log-level",
                     "warn"},
                    o, msg),
              -1)
        << msg;
    EXPECT_EQ(o.scene, "test-ground");
    EXPECT_TRUE(o.headless && o.gles && o.autopilot);
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_FLOAT_EQ(o.fixedDt, 0.01f);
    EXPECT_EQ(o.frames, 30);
    ASSERT_EQ(o.traces.size(), 2u);
    EXPECT_EQ(o.report, "r.json");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.logLevel, "warn");
}

}  // namespace
