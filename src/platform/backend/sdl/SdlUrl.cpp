/*
 * Passes a URL to SDL and reports a failure only as a logged warning.
 */
#include "platform/backend/sdl/SdlUrl.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace nr {

void SdlOpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) spdlog::warn("Could not open {}: {}", url, SDL_GetError());
}

}  // namespace nr
