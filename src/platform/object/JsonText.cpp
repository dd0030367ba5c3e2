/*
 * Reads JSON from text or a file and turns failures into a LoadError that names the source and,
 * for bad content, the line and column. ReadFile checks and loads the file through ReadText, then
 * hands the text to Parse. Parse scans the nesting depth before the library's parser runs, so
 * overly deep text is refused before a tree is built. Excerpt goes the other way and gives a short
 * text of a value for use in messages.
 */
#include "platform/object/JsonText.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/object/LoadError.h"

namespace nr {

namespace {

struct Place {
    size_t line = 1, column = 1;
};

Place PlaceOf(const std::string& text, size_t offset) {
    Place p;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

std::string At(const std::string& source, const std::string& text, size_t offset) {
    Place p = PlaceOf(text, offset);
    return source + ": line " + std::to_string(p.line) + ", column " + std::to_string(p.column);
}

// Offset of the bracket that first goes deeper than `limit`, or npos. Strings and comments are
// skipped as the parser skips them.
size_t TooDeepAt(const std::string& s, int limit, bool comments) {
    // Kinds of bracket are not matched here, and a stray closing one just lowers the count; such
    // errors are left to the parser.
    int depth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets inside it are not counted.
            for (++i; i < s.size() && s[i] != '"'; ++i)
                if (s[i] == '\\') ++i;
        } else if (comments && c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (comments && c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            size_t end = s.find("*/", i + 2);
            // Stops on the closing slash, and the loop's own ++i moves past it. An unclosed
            // comment ends the scan.
            i = end == std::string::npos ? s.size() : end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

// The library's own tree builder, with the first error kept (with its byte offset) instead of
// thrown: a number that overflows a double is an out-of-range error, not a parse error.
struct Builder : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
    explicit Builder(nlohmann::json& out) : Base(out, false) {}
    // The parser is a template on the handler type, so it calls this function although it hides
    // the base's one and does not override it. Returning false stops the parse.
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        failed = true;
        offset = position;
        lastToken = token;
        message = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 6: syntax error ..."
        if (auto colon = message.find(": "); message.rfind("[json.exception.", 0) == 0 && colon != std::string::npos)
            message = message.substr(colon + 2);
        else if (auto close = message.find("] "); close != std::string::npos) message = message.substr(close + 2);
        return false;
    }
    bool failed = false;
    size_t offset = 0;
    std::string lastToken;
    std::string message;
};

}  // namespace

nlohmann::json JsonText::Parse(const std::string& text, const std::string& source, bool comments) {
    // With a limit of 2, "[[[" is reported at its third bracket.
    if (size_t deep = TooDeepAt(text, kMaxDepth, comments); deep != std::string::npos)
        throw LoadError(At(source, text, deep) + ": nested deeper than " + std::to_string(kMaxDepth) + " levels");
    nlohmann::json root;
    Builder b(root);
    nlohmann::json::sax_parse(text, &b, nlohmann::json::input_format_t::json, true, comments);
    if (b.failed) {
        // The offset is just past the token that failed.
        size_t start = b.offset >= b.lastToken.size() ? b.offset - b.lastToken.size() : 0;
        std::string what = b.message.rfind("number overflow", 0) == 0 ? "number " + b.lastToken + " is too large"
                                                                      : "not valid JSON (" + b.message + ")";
        throw LoadError(At(source, text, start) + ": " + what);
    }
    return root;
}

// Kind and size are checked before opening, so a directory or an oversized file is refused without
// reading it. The error_code overloads keep filesystem errors from throwing their own type.
std::string JsonText::ReadText(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) throw LoadError(path + ": cannot open the file");
    if (!fs::is_regular_file(st)) throw LoadError(path + ": not a regular file");
    auto size = fs::file_size(path, ec);
    if (ec) throw LoadError(path + ": cannot open the file");
    if (static_cast<long long>(size) > kMaxFileBytes)
        throw LoadError(path + ": " + std::to_string(size) + " bytes is larger than the " +
                        std::to_string(kMaxFileBytes >> 20) + " MB a data file may have");
    // Binary mode leaves line endings alone, so byte offsets match the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LoadError(path + ": cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

nlohmann::json JsonText::ReadFile(const std::string& path, bool comments) {
    return Parse(ReadText(path), path, comments);
}

std::string JsonText::Excerpt(const nlohmann::json& v, size_t maxChars) {
    // Containers are summarised, not printed: printing walks the whole value.
    if (v.is_array() && v.size() > 8) return "a list of " + std::to_string(v.size()) + " values";
    if (v.is_object() && v.size() > 8) return "an object of " + std::to_string(v.size()) + " fields";
    std::string s = v.dump();
    // Three characters are given up for the dots, so the result is exactly maxChars long; maxChars
    // must be at least 3 for the subtraction not to wrap.
    if (s.size() > maxChars) s = s.substr(0, maxChars - 3) + "...";
    return s;
}

}  // namespace nr
