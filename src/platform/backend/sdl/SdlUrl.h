#pragma once
#include <string>

namespace nr {

// Opens a link in the system's browser or store through SDL; logs when SDL cannot.
void SdlOpenUrl(const std::string& url);

}  // namespace nr
