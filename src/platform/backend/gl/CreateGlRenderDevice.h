#pragma once
#include <memory>
#include <string>

#include "platform/render/RenderDevice.h"
#include "platform/render/RenderOptions.h"

namespace nr {

class SdlWindow;

// Opens the SDL window with a GL 3.3 core (or GLES 3.0) context and the renderer on it; null
// (and *error set) when there is no display or no such context. The renderer owns the window.
std::unique_ptr<RenderDevice> CreateGlRenderDevice(const RenderOptions& options, std::string* error);
// The renderer on a window the caller opened (SdlWindow::Create) and keeps open longer.
std::unique_ptr<RenderDevice> CreateGlRenderDevice(SdlWindow& window, const RenderOptions& options, std::string* error);

}  // namespace nr
