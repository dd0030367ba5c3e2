#pragma once
#include <string>

namespace nr::test {

// A path inside the source tree (NR_SOURCE_DIR, set by the build), so a test finds its data
// whatever directory it runs from.
inline std::string SourcePath(const std::string& relative) { return std::string(NR_SOURCE_DIR) + "/" + relative; }

}  // namespace nr::test
