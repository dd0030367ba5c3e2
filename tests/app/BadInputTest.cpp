// Hostile command lines and data files given to the game itself: each ends with exit code 2 and
// one error line naming the file and the place, never a crash, a hang or a quiet change of
// meaning.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/object/JsonText.h"
#include "testkit/TempDir.h"

namespace nr::test {
namespace {

namespace fs = std::filesystem;

// An asset folder of our own: the shipped project settings plus the scenes and templates a case
// writes.
struct Assets {
    // Declared before the constructor body runs, so the folder already exists when the subfolders
    // and project.json are put into it.
    TempDir dir;
    // Creates the subfolders up front because Write opens files without making directories. The
    // project settings are copied here, before a case writes its files, so a case can replace
    // project.json with its own.
    Assets() {
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates/loop");
        fs::copy_file(fs::path(NR_ASSET_DIR) / "project.json", dir / "project.json");
    }
    // Binary mode keeps the bytes exactly as given. The stream is a temporary that closes at the
    // end of the statement, so the text is on disk before the game starts. An existing file of
    // that name is overwritten.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel, std::ios::binary) << text; }
};

// What one run of the game left behind. The code stays -1 when the process did not end by a normal
// exit, which no expected code matches.
struct Result {
    int code = -1;
    std::string output;
    std::vector<std::string> errors;  // the "[error]" log lines and command-line messages
};

// Runs the game with `args` (a shell fragment) under a time limit, from the asset folder.
Result RunGame(const Assets& assets, const std::string& args) {
    // The output goes to a file in the asset folder, since std::system gives back only a status.
    fs::path out = assets.dir / "out.txt";
    // The cd makes relative names in args, such as i.json or r.json, resolve inside the asset
    // folder. After 60 seconds timeout stops the game, and 5 seconds later kills it if it is still
    // there, so a hang gives 124 or 137 and cannot pass for the expected 2. Both output streams
    // end up in the one file, so messages are found on either.
    std::string cmd = "cd '" + assets.dir.path().string() + "' && NR_ASSET_DIR='" + assets.dir.path().string() +
                      "' timeout -k 5 60 '" NR_GAME_BINARY "' --headless --log-level warn " + args + " > '" +
                      out.string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    Result r;
    // The status from std::system is an encoded wait status, so the exit code must be unpacked
    // before it is compared.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    r.output = ss.str();
    std::istringstream lines(r.output);
    // rfind with position 0 matches only at the start of the line, so an option name in the middle
    // of some other line is not counted as a command-line message.
    for (std::string line; std::getline(lines, line);)
        if (line.find("[error]") != std::string::npos || line.rfind("--", 0) == 0) r.errors.push_back(line);
    return r;
}

// Builds text nested to the given depth: Nested(3, "[", "]", "") gives "[[[]]]". It loops rather
// than recursing, so depths such as 100000 cost the test only memory.
std::string Nested(int depth, const std::string& open, const std::string& close, const std::string& inner) {
    std::string s;
    s.reserve(depth * (open.size() + close.size()) + inner.size());
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// One row of the table. The tests fill it by position, so the order of the fields matters.
struct Case {
    const char* name;
    std::string args;                          // after --headless
    std::vector<std::string> mentions;         // each must be in the one error line
    std::map<std::string, std::string> files;  // asset-relative path -> contents
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name << ": " << c.args; }

// Wraps a comma-separated list of objects in a scene; an empty list still gives valid JSON with no
// objects. The prefix is 29 characters long and the expected column numbers count it, so changing
// this text shifts them.
std::string Scene(const std::string& objects) { return R"({"name": "Case", "objects": [)" + objects + "]}"; }

std::vector<Case> Cases() {
    // A scene object with a real VirtualCamera, so the call in the input script finds its target
    // and only the text argument is at fault.
    const std::string cam = R"({"name": "Cam", "components": [{"type": "VirtualCamera"}]})";
    // The numbers sit just past different limits: 1e309 exceeds a double, while 1e39 and 1e300 fit
    // a double but not a float. 1e-40 is below the smallest normal float and 1e-50 becomes zero as
    // a float. 4294967297 is 2^32 + 1, which would wrap to layer 1 in 32 bits. Columns count from
    // 1 and point at the number's first digit, as with column 19 for 1e309 in the input script.
    return {
        // Command lines.
        {"SceneNumberTooLong", "--scene 99999999999 --frames 1", {"99999999999", "0..5"}, {}},
        {"SecondsNaN", "--seconds nan", {"--seconds", "nan"}, {}},
        {"SecondsInfinite", "--seconds inf", {"--seconds"}, {}},
        {"FrameDtNaN", "--frame-dt nan --frames 1", {"--frame-dt"}, {}},
        {"FrameDtDenormal", "--frame-dt 1e-40 --frames 1", {"--frame-dt", "1e-40"}, {}},
        {"FrameDtUnderflow", "--frame-dt 1e-50 --frames 1", {"--frame-dt"}, {}},
        {"FramesTooMany", "--frames 99999999999999999999999", {"--frames"}, {}},
        {"FramesHex", "--frames 0x10", {"--frames", "0x10"}, {}},
        {"FixedDtNaN", "--fixed-dt nan --frames 1", {"--fixed-dt"}, {}},
        {"SeedNegative", "--seed -1 --frames 1", {"--seed", "-1"}, {}},
        {"TraceMisspelt",
         "--scene s --frames 1 --trace Camera.fieldOfVeiw",
         {"fieldOfVeiw"},
         {{"scenes/s.json", Scene("")}}},
        {"ScriptIsNotAFile", "--frames 1 --input-script /dev/zero", {"/dev/zero", "not a regular file"}, {}},
        // Input scripts.
        {"ScriptHugeNumber",
         "--frames 1 --input-script i.json",
         {"i.json", "line 1, column 19", "1e309", "too large"},
         {{"i.json", R"({"events": [{"t": 1e309, "key": "Up", "down": true}]})"}}},
        {"ScriptDeepArg",
         "--frames 1 --input-script i.json",
         {"i.json", "nested deeper than 128"},
         {{"i.json", R"({"events": [{"t": 0, "call": "A:B.c", "arg": )" + Nested(100000, "[", "]", "") + "}]}"}}},
        {"ScriptTiltOutOfRange",
         "--frames 1 --input-script i.json",
         {"i.json", "events[0].tilt[2]", "out of range"},
         {{"i.json", R"({"events": [{"t": 0, "tilt": [0, 0, 1e39]}]})"}}},
        {"ScriptTextToIntOperation",
         "--scene s --frames 3 --input-script i.json",
         {"i.json", "events[0].arg", "SetPriority", "a text"},
         {{"scenes/s.json", Scene(cam)},
          {"i.json", R"({"events": [{"t": 0, "call": "Cam:VirtualCamera.SetPriority", "arg": "ten"}]})"}}},
        // Scenes, templates and project settings.
        {"SceneHugeNumber",
         "--scene s --frames 1",
         {"s.json", "line 1, column 60", "too large"},
         {{"scenes/s.json", Scene(R"({"name": "A", "position": [0, 1e309, 0]})")}}},
        {"SceneScaleOutOfRange",
         "--scene s --frames 1",
         {"s.json", "\"A\"", "scale", "out of range"},
         {{"scenes/s.json", Scene(R"({"name": "A", "scale": 1e300})")}}},
        {"SceneLayerWraps",
         "--scene s --frames 1",
         {"s.json", "\"A\"", "layer", "4294967297", "out of range"},
         {{"scenes/s.json", Scene(R"({"name": "A", "layer": 4294967297})")}}},
        {"SceneDeepField",
         "--scene s --frames 1",
         {"s.json", "nested deeper than 128"},
         {{"scenes/s.json", Scene(R"({"name": "A", "components": [{"type": "WaypointPath", "waypoints": )" +
                                  Nested(50000, "[", "]", "") + "}]}")}}},
        {"SceneDeepChildren",
         "--scene s --frames 1",
         {"s.json", "nested deeper than 128"},
         {{"scenes/s.json", Scene(Nested(20000, R"({"name": "A", "children": [)", "]}", ""))}}},
        {"TemplatePlacesItself",
         "--scene s --frames 1",
         {"loop/self", "places itself", "loop/self -> loop/self"},
         {{"scenes/s.json", Scene(R"({"name": "A", "template": "loop/self"})")},
          {"templates/loop/self.json", R"({"name": "Self", "children": [{"template": "loop/self"}]})"}}},
        {"TemplateCycle",
         "--scene s --frames 1",
         {"places itself", "loop/a -> loop/b -> loop/a"},
         {{"scenes/s.json", Scene(R"({"name": "A", "template": "loop/a"})")},
          {"templates/loop/a.json", R"({"name": "A", "children": [{"template": "loop/b"}]})"},
          {"templates/loop/b.json", R"({"name": "B", "children": [{"template": "loop/a"}]})"}}},
        {"ProjectHugeNumber",
         "--frames 1",
         {"project.json", "too large"},
         {{"project.json", R"({"fixedTimestep": 1e309, "scenes": ["s"]})"}}},
    };
}

class BadInput : public ::testing::TestWithParam<Case> {};

// Each row gets a fresh asset folder and its own process, so a crash in one row cannot take down
// the others.
TEST_P(BadInput, ExitsTwoWithOneMessageNamingThePlace) {
    const Case& c = GetParam();
    Assets assets;
    for (const auto& [rel, text] : c.files) assets.Write(rel, text);
    Result r = RunGame(assets, c.args);
    EXPECT_EQ(r.code, 2) << r.output;
    // An assertion rather than an expectation, because errors[0] below needs an entry. The output
    // is cut to 2000 characters to keep a flood of messages readable.
    ASSERT_EQ(r.errors.size(), 1u) << r.output.substr(0, 2000);
    const std::string& line = r.errors[0];
    // The nested inputs run to 100000 characters and more, so a message that quoted the bad value
    // in full would break this limit.
    EXPECT_LT(line.size(), 400u) << "no value is dumped whole: " << line.substr(0, 400);
    for (const auto& m : c.mentions) EXPECT_NE(line.find(m), std::string::npos) << "'" << m << "' in: " << line;
}

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, BadInput, ::testing::ValuesIn(Cases()),
                         [](const auto& p) { return std::string(p.param.name); });

// The accepting counterpart to the table: a leading zero must neither be refused nor switch to
// octal, where 010 would mean 8.
TEST(BadInput, NumbersAreDecimalAndTheRunDoesWhatTheyMean) {
    Assets assets;
    assets.Write("scenes/s.json", Scene(""));
    Result r = RunGame(assets, "--scene s --frames 010 --report r.json");
    // Stops here on failure, since the report may not exist to be read.
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json report = JsonText::ReadFile((assets.dir / "r.json").string());
    EXPECT_EQ(report["frames"], 10) << "010 is ten frames, not eight";
}

}  // namespace
}  // namespace nr::test
