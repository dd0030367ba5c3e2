#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "career/track/LevelBuilder.h"
#include "career/track/LevelFileParser.h"
#include "platform/object/LoadError.h"

namespace nr {
namespace {

// The smallest level that builds; cases below break one thing each.
const char* kGood = R"(name "Tiny"
theme hills
stars 20 30 40
start ahead=2
straight 60
checkpoint
straight 60
finish
straight 100
)";

std::string ErrorOf(const std::string& text) {
    try {
        LevelBuilder::Build(LevelFileParser::Parse(text, "tiny.level"));
    } catch (const LoadError& e) {
        return e.what();
    }
    return "";
}

TEST(LevelFile, ReadsPiecesMarkersAndSettings) {
    LevelDescription d =
        LevelFileParser::Parse(std::string(kGood) + "curve left 45 r=30 bank=10  # a comment\n", "tiny.level");
    EXPECT_EQ(d.name, "Tiny");
    EXPECT_EQ(d.theme, "hills");
    EXPECT_FLOAT_EQ(d.star3Time, 20);
    EXPECT_FLOAT_EQ(d.star1Time, 40);
    ASSERT_EQ(d.pieces.size(), 4u);
    EXPECT_EQ(d.pieces[3].kind, PieceKind::Curve);
    EXPECT_FLOAT_EQ(d.pieces[3].angle, -45);
    EXPECT_FLOAT_EQ(d.pieces[3].radius, 30);
    EXPECT_FLOAT_EQ(d.pieces[3].bank, 10);
    EXPECT_EQ(d.pieces[3].line, 10);
    ASSERT_EQ(d.markers.size(), 3u);
    EXPECT_EQ(d.markers[1].kind, MarkerKind::Checkpoint);
    EXPECT_EQ(d.markers[1].afterPiece, 1);
    EXPECT_FALSE(d.HasIntro());
    EXPECT_EQ(ErrorOf(kGood), "");
}

// Each broken level is rejected with the file, the line when there is one, and what is wrong.
TEST(LevelFile, RejectsBrokenLevelsNamingFileLineAndFault) {
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {replace(kGood, "straight 60\ncheckpoint", "strait 60\ncheckpoint"), "tiny.level:5: unknown word \"strait\""},
        {replace(kGood, "finish\n", ""), "tiny.level: the level has no finish"},
        {replace(kGood, "checkpoint\n", ""), "tiny.level: the level has no checkpoint"},
        {replace(kGood, "straight 60\nfinish", "straight 500\nfinish"),
         "tiny.level:8: checkpoint gap: 500 m from checkpoint 1 to the finish"},
        {replace(kGood, "straight 60\ncheckpoint", "straight 60 w=abc\ncheckpoint"), "tiny.level:5: option w: \"abc\""},
        {replace(kGood, "straight 60\ncheckpoint", "straight 60 lenght=3\ncheckpoint"),
         "tiny.level:5: \"straight\" has no option \"lenght\""},
        {replace(kGood, "stars 20 30 40", "stars 30 20 40"), "tiny.level:3: star times run from three stars to one"},
        {replace(kGood, "theme hills", "theme moon"), "tiny.level: unknown theme \"moon\""},
        {replace(kGood, "checkpoint\n", "gap 20\ncheckpoint ahead=-10\n"),
         "tiny.level:7: checkpoint sits over a gap or in a loop"},
        {replace(kGood, "finish\nstraight 100", "finish ahead=130\nstraight 100"),
         "tiny.level:8: finish is off the track"},
        {replace(kGood, "checkpoint\nstraight 60", "checkpoint\nkicker 10\ncurve right 30"),
         "tiny.level:8: a curve starts level"},
        {replace(kGood, "straight 100\n", "gap 100\n"), "tiny.level:9: the track cannot end in a gap"},
        {replace(kGood, "name \"Tiny\"", "name \"Tiny"), "tiny.level:1: a quote is not closed"},
        // Past the line the bike is braked to a stop: it needs the deck to do it on.
        {replace(kGood, "straight 100\n", "straight 30\n"),
         "tiny.level:8: the finish needs a run-out: at least 100 m of deck after it, where the bike is braked to a "
         "stop (here 30 m)"},
        {replace(kGood, "straight 100\n", "straight 40\nkicker 10\ngap 10\nstraight 60\n"),
         "tiny.level:8: the finish needs a run-out: at least 100 m of deck after it, where the bike is braked to a "
         "stop (here 50 m)"},
        // Glider courses: a flight leaves a launch lip through a glider marker and ends on a landing.
        {replace(kGood, "finish\nstraight 100", "flight 100\nlanding 40\nfinish"),
         "tiny.level:8: a flight starts from a launch lip"},
        {replace(kGood, "finish\nstraight 100", "launch 40\nflight 100\nlanding 40\nfinish ahead=-20"),
         "tiny.level:9: a flight needs a \"glider\" marker"},
        {replace(kGood, "finish\nstraight 100", "launch 40\nglider\nstraight 10\nlanding 40\nfinish"),
         "tiny.level:11: a landing ends a flight"},
        {replace(kGood, "finish\nstraight 100",
                 "launch 40\nglider ahead=-2\nflight 100\nring ahead=200\nlanding 40\nfinish"),
         "tiny.level:11: ring is off the track"},
        {replace(kGood, "finish\nstraight 100",
                 "launch 40\nglider ahead=-2\nflight 100\nlanding 40\nring ahead=-5\nfinish"),
         "tiny.level:12: a ring hangs over a flight"},
        {replace(kGood, "finish\nstraight 100", "launch 40\nglider ahead=-2\nflight 100\nlanding 40"),
         "tiny.level: the level has no finish"},
    };
    for (const Case& c : cases) {
        std::string error = ErrorOf(c.text);
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << "expected \"" << c.expected << "\", got \"" << error << "\"";
    }
}

// The good level built with its last two lines ("finish", "straight 100") replaced by `ending`.
nlohmann::json BuildEndingWith(const std::string& ending, const std::string& file) {
    std::string text = kGood;
    const std::string last = "finish\nstraight 100";
    text.replace(text.find(last), last.size(), ending);
    return LevelBuilder::Build(LevelFileParser::Parse(text, file));
}

// The group `name` under a built level's Elements, or null.
const nlohmann::json* ElementGroup(const nlohmann::json& level, const std::string& name) {
    for (const auto& c : level["children"])
        if (c["name"] == "Elements")
            for (const auto& e : c["children"])
                if (e["name"] == name) return &e;
    return nullptr;
}

// A glider ending: the launch trigger on the lip, the rings in order over the flight, and a finish
// whose trigger covers the air over the landing pad; the flown stretch does not count towards the
// checkpoint spacing.
TEST(LevelFile, BuildsAGliderFlightWithItsRingsAndLanding) {
    const nlohmann::json level = BuildEndingWith(
        "launch 40\nglider ahead=-2\nflight 600 drop=40\nring ahead=-500 x=5 y=2 r=6\nring ahead=-200\n"
        "landing 60\nfinish ahead=-40\n",
        "glide.level");
    auto child = [&](const std::string& name) -> const nlohmann::json& {
        if (const nlohmann::json* group = ElementGroup(level, name)) return *group;
        static const nlohmann::json none;
        ADD_FAILURE() << "no " << name;
        return none;
    };
    const auto& rings = child("GliderCourse")["children"];
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0]["components"][0]["type"], "GliderRing");
    EXPECT_EQ(rings[0]["components"][0]["order"], 1);
    EXPECT_EQ(rings[1]["components"][0]["order"], 2);
    // The first ring hangs 100 m out, 2 m over the straight line from the lip down to the pad.
    float lipY = rings[1]["position"][1].get<float>() + 40.0f * 400.0f / 600.0f;
    EXPECT_NEAR(rings[0]["position"][1].get<float>(), lipY - 40.0f * 100.0f / 600.0f + 2.0f, 0.5f);
    const auto& launch = child("GliderLaunches")["children"];
    ASSERT_EQ(launch.size(), 1u);
    EXPECT_EQ(launch[0]["components"][0]["type"], "GliderTrigger");
    const auto& finish = child("Finish");
    EXPECT_EQ(finish["components"][1]["size"][1], 44);
}

// A kicker that ends at a gap gets a marker on its lip with what the sign says: the gap, how far
// the far side lies below, the lip's angle, the landing's length and whether a flip takes the
// bike over. A kicker with no gap after it gets none.
TEST(LevelFile, MarksEveryKickerLipWithItsGap) {
    const nlohmann::json level = BuildEndingWith(
        "kicker 14 angle=18\nflip\ngap 22 drop=3\nramp down 40 2\nkicker 10\nstraight 20\n"
        "kicker 12 angle=15\ngap 9\nstraight 30\nfinish\nstraight 100\n",
        "jumps.level");
    const nlohmann::json* jumps = ElementGroup(level, "Jumps");
    ASSERT_TRUE(jumps);
    ASSERT_EQ((*jumps)["children"].size(), 2u);
    struct Want {
        float gap, drop, angle, landing;
        bool flip;
    };
    const Want want[] = {{22, 3, 18, 40, true}, {9, 0, 15, 30, false}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto& m = (*jumps)["children"][i]["components"][0];
        EXPECT_EQ(m["type"], "JumpMarker");
        EXPECT_NEAR(m["gap"].get<float>(), want[i].gap, 0.01f);
        EXPECT_NEAR(m["drop"].get<float>(), want[i].drop, 0.01f);
        EXPECT_NEAR(m["lipAngle"].get<float>(), want[i].angle, 0.01f);
        EXPECT_NEAR(m["landing"].get<float>(), want[i].landing, 1.0f);
        EXPECT_EQ(m["flip"].get<bool>(), want[i].flip);
    }
}

}  // namespace
}  // namespace nr
