#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace nr {

// How every data file of the game (scenes, templates, project settings, input scripts) is read:
// comments allowed, and a broken file rejected with one LoadError naming the source and the
// line and column. Numbers too large for a double and nesting deeper than kMaxDepth are
// rejected too: nothing downstream has to guard against them.
struct JsonText {
    // Objects and lists inside each other. The shipped data nests under 20 deep; the limit keeps
    // every recursive walk over a value (copying, printing, building object trees) far from the
    // stack's end.
    static constexpr int kMaxDepth = 128;
    // Largest data file read, in bytes; a bigger one is refused before it is read.
    static constexpr long long kMaxFileBytes = 64ll << 20;

    static nlohmann::json Parse(const std::string& text, const std::string& source, bool comments = true);
    // Reads and parses a regular file of at most kMaxFileBytes.
    static nlohmann::json ReadFile(const std::string& path, bool comments = true);
    // Reads a regular file of at most kMaxFileBytes; throws LoadError naming it.
    static std::string ReadText(const std::string& path);
    // A value shortened for a message (never the whole of a big value).
    static std::string Excerpt(const nlohmann::json& v, size_t maxChars = 60);
};

}  // namespace nr
