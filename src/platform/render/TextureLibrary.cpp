/*
 * Hands out shared textures by name, painting them in code or loading them from disk. Get looks in
 * the cache first, then tries the built-in pictures, the registered generators and finally the
 * image files, and caches what it finds. The cache is emptied by Clear and by the static reset;
 * the generators survive both, so their pictures can be painted again.
 */
#include "platform/render/TextureLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/object/ProjectSettings.h"
#include "platform/object/StaticReset.h"
#include "platform/render/ImageFile.h"

namespace nr {

namespace {

TexturePtr Generate(int w, int h, const char* name, bool repeat, auto&& pixel) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->name = name;
    t->repeat = repeat;
    t->pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = pixel(x, y);
            uint8_t* p = &t->pixels[(static_cast<size_t>(y) * w + x) * 4];
            // Clamping first lets `pixel` return values outside 0..1, as the grading strip does.
            // Adding 0.5 makes the cast round to nearest: 0.5 becomes 128, not 127.
            p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
            p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
            p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
            p[3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255 + 0.5f);
        }
    return t;
}

TexturePtr Builtin(const std::string& name) {
    if (name == "white") return Generate(4, 4, "white", true, [](int, int) { return Color::white(); });
    if (name == "checker")
        return Generate(64, 64, "checker", true, [](int x, int y) {
            // Eight squares of 8 texels fit across, an even count, so the pattern carries on
            // unbroken where the texture repeats.
            return ((x / 8 + y / 8) % 2) ? Color::white() : Color(0.75f, 0.75f, 0.75f);
        });
    if (name == "stripes")
        return Generate(64, 64, "stripes", true,
                        [](int x, int) { return (x / 16) % 2 ? Color::white() : Color(0.2f, 0.2f, 0.2f); });
    if (name == "arrow")
        // A chevron pointing along +u, on a transparent background, for scrolling road arrows.
        return Generate(64, 64, "arrow", true, [](int x, int y) {
            // 31.5 lies midway between rows 31 and 32, so the two halves mirror each other.
            float v = std::fabs(y - 31.5f);
            float d = x - (16 + v * 0.9f);
            bool on = d >= 0 && d < 16;
            return on ? Color::white() : Color(1, 1, 1, 0);
        });
    if (name == "particle") {
        TexturePtr t = Generate(32, 32, "particle", false, [](int x, int y) {
            float dx = (x + 0.5f) / 16 - 1, dy = (y + 0.5f) / 16 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1 - r, 0.0f, 1.0f);
            // Smoothstep of the distance from the rim: full at the centre, 0.5 halfway out, and
            // zero from the rim into the corners.
            return Color(1, 1, 1, a * a * (3 - 2 * a));
        });
        return t;
    }
    if (name == "lut") return TextureLibrary::MakeGradingLut();
    return nullptr;
}

}  // namespace

std::map<std::string, TexturePtr>& TextureLibrary::Cache() {
    static std::map<std::string, TexturePtr> cache;
    return cache;
}

NR_STATIC_RESET(TextureLibrary, { TextureLibrary::Clear(); });

TexturePtr TextureLibrary::Get(const std::string& name, std::string* error) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    TexturePtr t = Builtin(name);
    if (!t) {
        // Reached only when no built-in has the name, so a generator cannot replace "white". One
        // that returns null falls through to the file lookup.
        auto g = Generators().find(name);
        if (g != Generators().end()) t = g->second();
    }
    if (!t) {
        std::filesystem::path file = AssetPaths::Resolve("textures/" + name);
        if (!file.has_extension()) file += ".png";
        if (!std::filesystem::exists(file)) {
            if (error) *error = "no texture \"" + name + "\" (looked for " + file.string() + ")";
            return nullptr;
        }
        t = ImageFile::Load(file.string(), error);
        if (!t) return nullptr;
        t->name = name;
        t->repeat = true;
    }
    // Failures return earlier and are not cached, so a later call looks again.
    cache[name] = t;
    return t;
}

void TextureLibrary::Register(const std::string& name, TexturePtr texture) { Cache()[name] = std::move(texture); }

std::map<std::string, std::function<TexturePtr()>>& TextureLibrary::Generators() {
    static std::map<std::string, std::function<TexturePtr()>> generators;
    return generators;
}

void TextureLibrary::RegisterGenerator(const std::string& name, std::function<TexturePtr()> make) {
    Generators()[name] = std::move(make);
    // Drops a picture made earlier under this name, or Get would keep returning it and not run the
    // new generator.
    Cache().erase(name);
}

void TextureLibrary::Clear() { Cache().clear(); }

TexturePtr TextureLibrary::MakeGradingLut(float contrast, float saturation, const Color& tint, float exposure) {
    float gain = std::pow(2.0f, exposure);
    TexturePtr t = Generate(256, 16, "lut", false, [&](int x, int y) {
        // Column 35 is slice 2, red 3: r = 3/15, b = 2/15.
        Color c{(x % 16) / 15.0f, y / 15.0f, (x / 16) / 15.0f};
        c = Color(c.r * gain * tint.r, c.g * gain * tint.g, c.b * gain * tint.b);
        // The weights sum to 1, so greys keep their value at any saturation.
        float luma = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
        c = Color(luma + (c.r - luma) * saturation, luma + (c.g - luma) * saturation, luma + (c.b - luma) * saturation);
        // Contrast pivots on mid-grey: at 2, 0.75 becomes 1 and 0.25 becomes 0.
        c = Color((c.r - 0.5f) * contrast + 0.5f, (c.g - 0.5f) * contrast + 0.5f, (c.b - 0.5f) * contrast + 0.5f);
        return c;
    });
    t->linearFilter = true;
    return t;
}

}  // namespace nr
