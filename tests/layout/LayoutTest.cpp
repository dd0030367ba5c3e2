// Include rules of the source tree that CMake cannot express: the platform knows nothing of the
// game, only backends and the app see SDL, GL and OpenAL, only physics sees Bullet, and game
// subsystems include only the subsystems they are built on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

const std::set<std::string> kGame = {"core",    "bike", "career",   "highway", "race",
                                     "funmode", "menu", "services", "scenery"};

// Subsystem -> subsystems it may include.
const std::map<std::string, std::set<std::string>> kGameDeps = {
    {"core", {}},
    {"services", {"core"}},
    {"bike", {"core", "services"}},
    {"career", {"core", "bike", "services"}},
    {"highway", {"core", "bike", "services"}},
    {"funmode", {"core", "bike", "services"}},
    {"race", {"core", "bike", "funmode", "services"}},
    {"menu", {"core", "bike", "career", "services"}},
    {"scenery", {"core", "bike", "services"}},
};

// Platform modules held to the modules they are built on (the others are checked by CMake's
// link order only).
const std::map<std::string, std::set<std::string>> kPlatformDeps = {
    {"anim", {"math", "object"}},
    {"camera", {"math", "object", "render"}},
    {"path", {"math", "object"}},
};

// "platform/camera/VirtualCamera.h" -> "camera"; empty outside platform/.
std::string PlatformModule(const std::string& path) {
    if (path.rfind("platform/", 0) != 0) return {};
    std::string rest = path.substr(9);
    return rest.substr(0, rest.find('/'));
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

TEST(Layout, IncludeRules) {
    const fs::path src = fs::path(NR_SOURCE_DIR) / "src";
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
            if (auto own = PlatformModule(rel); kPlatformDeps.count(own)) {
                std::string other = PlatformModule(inc);
                if (!other.empty() && other != own && !kPlatformDeps.at(own).count(other))
                    violations.push_back(where + " (platform/" + own + " is not built on platform/" + other + ")");
            }
            if (kGame.count(top) && kGame.count(incTop) && incTop != top && !kGameDeps.at(top).count(incTop))
                violations.push_back(where + " (" + top + " is not built on " + incTop + ")");
        }
    }
    for (auto& v : violations) ADD_FAILURE() << v;
}

}  // namespace
