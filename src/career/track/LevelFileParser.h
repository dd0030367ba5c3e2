#pragma once
#include <string>

#include "career/track/LevelDescription.h"

namespace nr {

// Reads the compact level form (docs/level-format.md): one statement per line, `#` starts a
// comment. Throws LoadError naming the file and line, and the word or option at fault.
class LevelFileParser {
public:
    // `file` names the text in messages.
    static LevelDescription Parse(const std::string& text, const std::string& file);
    static LevelDescription ParseFile(const std::string& path);
};

}  // namespace nr
