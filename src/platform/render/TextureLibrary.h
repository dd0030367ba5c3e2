#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace nr {

// Textures by name: pictures in assets/textures/ (NAME.png) and the built-in generated ones
// "white", "checker", "stripes", "arrow", "particle" (a soft disc) and "lut" (neutral colour
// look-up strip, 256 x 16). Loaded once and shared.
class TextureLibrary {
public:
    // Null (and *error set) when there is no such texture.
    static TexturePtr Get(const std::string& name, std::string* error = nullptr);
    static void Register(const std::string& name, TexturePtr texture);
    // A texture the game paints in code, made on first use under `name` (and made again after
    // a reset clears the cache). Registrations stay for the whole run.
    static void RegisterGenerator(const std::string& name, std::function<TexturePtr()> make);
    static void Clear();

    // A 256 x 16 look-up strip (16 slices of 16 x 16, red across, green down, blue by slice)
    // with the given grading applied; neutral settings give the identity.
    static TexturePtr MakeGradingLut(float contrast = 1, float saturation = 1, const Color& tint = Color::white(),
                                     float exposure = 0);

private:
    static std::map<std::string, TexturePtr>& Cache();
    static std::map<std::string, std::function<TexturePtr()>>& Generators();
};

}  // namespace nr
