#pragma once
#include <memory>
#include <string>

#include "platform/render/RenderDevice.h"
#include "platform/render/RenderOptions.h"

namespace nr {

// Opens the SDL window with a GL 3.3 core (or GLES 3.0) context and the renderer on it; null
// (and *error set) when there is no display or no such context.
std::unique_ptr<RenderDevice> CreateGlRenderDevice(const RenderOptions& options, std::string* error);

}  // namespace nr
