// Include rules of the source tree that CMake cannot express (every target's include root is
// src/): the platform knows nothing of the game, only backends and the app see SDL, GL and
// OpenAL, only physics sees Bullet, game code never includes platform/backend or platform/app,
// and every module, platform or game, includes only the modules src/CMakeLists.txt builds it on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::set<std::string> kGame = {"core",    "bike", "career",   "highway", "race",
                                     "funmode", "menu", "services", "scenery"};

// The module graph as src/CMakeLists.txt writes it: each nr_module's folder (relative to src/)
// and every nr_* target it is built on, directly or through others (INTERFACE libraries such as
// nr_platform stand for their members).
struct ModuleGraph {
    std::map<std::string, std::string> dirOf;                // target -> folder
    std::map<std::string, std::set<std::string>> builtOn;    // target -> targets, transitively
    std::map<std::string, std::set<std::string>> interface;  // INTERFACE library -> members

    // The module that owns a path under src/ (the longest folder that holds it); empty if none.
    std::string ModuleOf(const std::string& path) const {
        std::string best, bestDir;
        for (auto& [target, dir] : dirOf)
            if (path.rfind(dir + "/", 0) == 0 && dir.size() > bestDir.size()) best = target, bestDir = dir;
        return best;
    }
};

// The words of every `command(...)` call in a CMake file, comments dropped.
std::vector<std::vector<std::string>> CMakeCalls(const fs::path& file, const std::string& command) {
    std::ifstream in(file);
    std::string text, line;
    while (std::getline(in, line)) text += line.substr(0, line.find('#')) + "\n";
    std::vector<std::vector<std::string>> calls;
    std::regex callRe("\\b" + command + "\\s*\\(([^)]*)\\)");
    for (std::sregex_iterator it(text.begin(), text.end(), callRe), e; it != e; ++it) {
        std::istringstream words((*it)[1].str());
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        calls.push_back(w);
    }
    return calls;
}

ModuleGraph ReadModuleGraph(const fs::path& cmakeLists) {
    ModuleGraph g;
    std::map<std::string, std::set<std::string>> direct;
    for (auto& w : CMakeCalls(cmakeLists, "nr_module")) {
        if (w.size() < 2) continue;
        g.dirOf[w[0]] = w[1];
        bool deps = false;
        for (size_t i = 2; i < w.size(); ++i) {
            if (w[i] == "DEPS" || w[i] == "PRIVATE_DEPS") deps = true;
            else if (deps && w[i].rfind("nr_", 0) == 0) direct[w[0]].insert(w[i]);
        }
    }
    for (auto& w : CMakeCalls(cmakeLists, "target_link_libraries"))
        if (w.size() > 2 && w[1] == "INTERFACE")
            for (size_t i = 2; i < w.size(); ++i)
                if (w[i].rfind("nr_", 0) == 0) g.interface[w[0]].insert(w[i]);
    for (auto& [target, dir] : g.dirOf) {
        std::set<std::string>& seen = g.builtOn[target];
        std::vector<std::string> todo(direct[target].begin(), direct[target].end());
        while (!todo.empty()) {
            std::string t = todo.back();
            todo.pop_back();
            if (!seen.insert(t).second) continue;
            for (auto& d : direct[t]) todo.push_back(d);
            for (auto& m : g.interface[t]) todo.push_back(m);
        }
    }
    return g;
}

bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

bool IsDeviceHeader(const std::string& inc) {
    static const std::regex re(R"(^(SDL2?/|SDL[_.]|epoxy/|GL/|GLES|EGL/|AL/|al\.h|alc\.h|KHR/))");
    return std::regex_search(inc, re);
}

bool IsBulletHeader(const std::string& inc) {
    static const std::regex re(R"(^(bullet/|btBullet|LinearMath/|BulletCollision/|BulletDynamics/|BulletSoftBody/))");
    return std::regex_search(inc, re);
}

TEST(Layout, ModuleGraphIsReadFromCMake) {
    ModuleGraph g = ReadModuleGraph(fs::path(NR_SOURCE_DIR) / "src" / "CMakeLists.txt");
    ASSERT_EQ(g.dirOf["nr_object"], "platform/object");
    EXPECT_EQ(g.ModuleOf("platform/backend/gl/GlRenderDevice.cpp"), "nr_backend_gl");
    EXPECT_TRUE(g.builtOn["nr_ui"].count("nr_object")) << "through nr_render";
    EXPECT_TRUE(g.builtOn["nr_backend_gl"].count("nr_physics")) << "through nr_platform";
    EXPECT_FALSE(g.builtOn["nr_object"].count("nr_render"));
    // Every game folder and platform module folder in the tree has its module.
    const fs::path src = fs::path(NR_SOURCE_DIR) / "src";
    for (const char* parent : {"", "platform/", "platform/backend/"}) {
        for (auto& entry : fs::directory_iterator(src / parent)) {
            std::string dir = parent + entry.path().filename().string();
            if (!entry.is_directory() || dir == "platform" || dir == "platform/backend") continue;
            if (fs::path(dir).parent_path() == "platform/backend/gl") continue;
            EXPECT_FALSE(g.ModuleOf(dir + "/x").empty()) << dir << " has no nr_module in src/CMakeLists.txt";
        }
    }
}

TEST(Layout, IncludeRules) {
    const fs::path src = fs::path(NR_SOURCE_DIR) / "src";
    const ModuleGraph graph = ReadModuleGraph(src / "CMakeLists.txt");
    static const std::regex includeRe(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<std::string> violations;
    for (auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp" && ext != ".hpp") continue;
        std::string rel = fs::relative(entry.path(), src).generic_string();
        std::string top = rel.substr(0, rel.find('/'));
        bool platform = top == "platform";
        bool backendOrApp = StartsWith(rel, "platform/backend/") || StartsWith(rel, "platform/app/");
        bool physics = StartsWith(rel, "platform/physics/");
        std::ifstream in(entry.path());
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            std::smatch m;
            if (!std::regex_search(line, m, includeRe)) continue;
            std::string inc = m[1];
            std::string incTop = inc.substr(0, inc.find('/'));
            auto where = rel + ":" + std::to_string(n) + " includes " + inc;
            if (IsDeviceHeader(inc) && !backendOrApp)
                violations.push_back(where + " (SDL/GL/OpenAL outside backend/ and app/)");
            if (IsBulletHeader(inc) && !physics) violations.push_back(where + " (Bullet outside platform/physics/)");
            if (inc.find('/') == std::string::npos) continue;
            if (platform && (kGame.count(incTop) || inc == "GameTypes.h"))
                violations.push_back(where + " (the platform includes a game header)");
            if (kGame.count(top) && (StartsWith(inc, "platform/backend/") || StartsWith(inc, "platform/app/")))
                violations.push_back(where + " (game code sees the platform's interfaces, not its backends or app)");
            // A module includes its own headers and those of the modules it is built on.
            std::string own = graph.ModuleOf(rel), other = graph.ModuleOf(inc);
            if (!own.empty() && !other.empty() && own != other && !graph.builtOn.at(own).count(other))
                violations.push_back(where + " (" + own + " is not built on " + other + " in src/CMakeLists.txt)");
        }
    }
    for (auto& v : violations) ADD_FAILURE() << v;
}

}  // namespace
