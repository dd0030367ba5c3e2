#include "bike/SurfaceTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math/Color.h"
#include "platform/render/TextureLibrary.h"

namespace nr {

namespace {

uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Rand(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xFFFFFF) / 16777215.0f; }

// Value noise on a lattice of `period` cells across the tile, wrapping so the tile repeats.
float Noise(float u, float v, int period, uint32_t seed) {
    float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) {
        return Rand(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Octaves from `period` cells up, each twice as fine and half as strong; 0..1.
float Fbm(float u, float v, int period, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += Noise(u, v, period << o, seed + static_cast<uint32_t>(o) * 17u) * amp;
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

TexturePtr Paint(int size, const char* name, auto&& pixel) {
    auto t = std::make_shared<Texture>();
    t->width = t->height = size;
    t->name = name;
    t->repeat = true;
    t->linearFilter = true;
    t->pixels.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            Color c = pixel(u, v, x, y);
            uint8_t* p = &t->pixels[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
            p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
            p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
            p[3] = 255;
        }
    return t;
}

// Asphalt grain as a multiplier: patches of older and newer tar, fine aggregate, and single
// light and dark stones.
float AsphaltGrain(float u, float v, int x, int y, uint32_t seed) {
    float patches = Fbm(u, v, 3, 3, seed);
    float grain = Fbm(u, v, 32, 3, seed + 101);
    float k = 0.78f + 0.12f * patches + 0.12f * grain;
    float r = Rand(x, y, seed + 7);
    if (r > 0.985f) k += 0.14f;
    else if (r < 0.02f) k -= 0.1f;
    return k;
}

TexturePtr Road() {
    // x runs along the road, y across it (a box's top face maps u to +Z and v to +X).
    return Paint(512, "road", [](float u, float v, int x, int y) {
        float k = AsphaltGrain(u, v, x, y, 11);
        // The wheels' lines are a little darker and smoother.
        for (float lane : {0.3f, 0.7f}) k *= 1.0f - 0.06f * std::exp(-std::pow((v - lane) / 0.05f, 2.0f));
        Color c{0.31f * k, 0.32f * k, 0.36f * k, 1};
        // Paint: solid edge lines 1 m in from each side and a centre line dashed 6 m on, 6 m off;
        // worn a little so the paint shows the asphalt's grain.
        auto band = [&](float centre, float halfWidth) { return std::fabs(v - centre) < halfWidth; };
        bool paint =
            band(0.045f, 0.0045f) || band(0.955f, 0.0045f) || (band(0.5f, 0.0035f) && std::fmod(u, 0.5f) < 0.25f);
        if (paint) {
            float wear = 0.82f + 0.18f * Fbm(u, v, 64, 2, 29);
            c = Color{0.94f * wear, 0.94f * wear, 0.9f * wear, 1};
        }
        return c;
    });
}

TexturePtr Asphalt() {
    return Paint(256, "asphalt", [](float u, float v, int x, int y) {
        float k = AsphaltGrain(u, v, x, y, 23) + 0.1f;
        return Color{k, k, k, 1};
    });
}

TexturePtr Grass() {
    return Paint(256, "grass", [](float u, float v, int x, int y) {
        float clumps = Fbm(u, v, 4, 3, 41);
        float blades = Fbm(u, v, 48, 2, 43);
        float dry = Fbm(u, v, 2, 2, 47);
        float k = 0.74f + 0.16f * clumps + 0.14f * blades;
        // Mowing stripes across the direction of travel, two per tile, with soft edges: they
        // stream past the rider and show the speed.
        float stripe = 0.5f + 0.5f * std::sin(u * 2.0f * 3.14159265f * 2.0f);
        k *= 0.9f + 0.1f * std::clamp((stripe - 0.5f) * 4.0f + 0.5f, 0.0f, 1.0f);
        if (Rand(x, y, 49) > 0.97f) k -= 0.12f;
        // Drier patches lean yellow; lush ones lean blue-green.
        float d = std::clamp((dry - 0.45f) * 2.5f, 0.0f, 1.0f);
        return Color{k * (0.92f + 0.12f * d), k, k * (0.95f - 0.15f * d), 1};
    });
}

TexturePtr Dirt() {
    return Paint(256, "dirt", [](float u, float v, int x, int y) {
        float ruts = Fbm(u, v, 3, 3, 61);
        float grain = Fbm(u, v, 40, 3, 63);
        float k = 0.72f + 0.18f * ruts + 0.14f * grain;
        float r = Rand(x / 2, y / 2, 67);  // pebbles two texels across
        if (r > 0.975f) k += 0.18f;
        else if (r < 0.03f) k -= 0.14f;
        return Color{k, k * 0.97f, k * 0.92f, 1};
    });
}

}  // namespace

void SurfaceTextures::Register() {
    TextureLibrary::RegisterGenerator("road", Road);
    TextureLibrary::RegisterGenerator("asphalt", Asphalt);
    TextureLibrary::RegisterGenerator("grass", Grass);
    TextureLibrary::RegisterGenerator("dirt", Dirt);
}

}  // namespace nr
