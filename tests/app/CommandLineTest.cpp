/*
 * Checks the command-line parser in-process, without starting the game. Parse turns a list of
 * strings into an argv, and the tests look at the return code, the message and the filled
 * AppOptions. A return of -1 means the options were accepted, while 2 means they were refused with
 * a message for the user. Each test starts from fresh options, so defaults and earlier values do
 * not mix.
 */
#include <gtest/gtest.h>

#include <variant>

#include "platform/app/AppOptions.h"

using namespace nr;

namespace {

// Puts a program name in slot 0, where argv holds it by convention. The pointers refer to the
// strings of the by-value args, so args must not change once argv is being filled, and the
// pointers are good only until this returns.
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
    // Each row pairs arguments with a piece of text the message must hold. --seconds 2 and
    // --frames 10 are refused only as a pair, and 99999999999 is a proper integer but exceeds the
    // 32-bit maximum of 2147483647.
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
        {{"--set", "Cash"}, "KEY=VALUE"},
        {{"--set", "PlayerName=Bob"}, "quoted text"},
        {{"--set", "Cash=99999999999"}, "32-bit"},
        {{"--set", "=3"}, "KEY=VALUE"},
    };
    for (const Row& r : rows) {
        AppOptions o;
        std::string msg;
        EXPECT_EQ(Parse(r.args, o, msg), 2) << r.args[0];
        EXPECT_NE(msg.find(r.mention), std::string::npos) << "message: " << msg;
        while (!msg.empty() && msg.back() == '\n') msg.pop_back();
        // Trailing newlines were stripped above, so a newline found here means the message runs
        // over several lines.
        EXPECT_EQ(msg.find('\n'), std::string::npos) << "one line: " << msg;
    }
}

// Options without a value stand between options with one, so a flag that swallowed its neighbour
// would upset the values checked below.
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
    // A repeated --trace adds to the list instead of replacing the earlier one.
    ASSERT_EQ(o.traces.size(), 2u);
    EXPECT_EQ(o.report, "r.json");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.logLevel, "warn");
}

}  // namespace

// std::get throws when the variant holds another type, so these lines check the chosen type as
// well as the value. 2 is an int, while 0.25 and 1e3 are floats, the latter through its exponent
// although it is a whole number. In Tag='x=1' the key ends at the first equals sign and the quotes
// are dropped.
TEST(CommandLine, SetTakesIntegersFloatsAndQuotedTextByTheFormOfTheValue) {
    AppOptions o;
    std::string msg;
    ASSERT_EQ(Parse({"--set", "Mode_1_SelectedLevel=2", "--set", "GameMusic=0.25", "--set", "Cash=-5", "--set",
                     "PlayerName=\"Ace Rider\"", "--set", "Tag='x=1'", "--set", "Empty=\"\"", "--set", "Big=1e3"},
                    o, msg),
              -1)
        << msg;
    // The entries are checked by index below, so they must keep the order of the command line.
    ASSERT_EQ(o.sets.size(), 7u);
    EXPECT_EQ(o.sets[0].key, "Mode_1_SelectedLevel");
    EXPECT_EQ(std::get<int>(o.sets[0].value), 2);
    EXPECT_FLOAT_EQ(std::get<float>(o.sets[1].value), 0.25f);
    EXPECT_EQ(std::get<int>(o.sets[2].value), -5);
    EXPECT_EQ(std::get<std::string>(o.sets[3].value), "Ace Rider");
    EXPECT_EQ(o.sets[4].key, "Tag");
    EXPECT_EQ(std::get<std::string>(o.sets[4].value), "x=1");
    EXPECT_EQ(std::get<std::string>(o.sets[5].value), "");
    EXPECT_FLOAT_EQ(std::get<float>(o.sets[6].value), 1000.0f);
}
