#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace nr {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

// How a surface is drawn. Shaders: "Lit" (sun, lights, shadow, fog), "Unlit" (colour and
// texture only, fogged), "Sky" (gradient sky: "_TopColor", "_HorizonColor", "_BottomColor",
// "_Exponent", "_SunSize"). Named properties follow the usual names: "_Color" is `color`,
// "_EmissionColor" is `emission`, "_MainTex" is the main texture; a "Lit" material with
// "_CandyColor" adds a candy-paint highlight of that colour.
class Material {
public:
    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    std::string name;
    std::string shader = "Lit";
    Color color = Color::white();
    TexturePtr mainTexture;
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};
    Color emission = Color::black();
    // Blended over what is behind (by colour alpha and texture alpha), drawn after opaque things.
    bool transparent = false;
    // Drawn from both sides (thin signs, leaves).
    bool doubleSided = false;
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
    // Set when the material came from the library by name; scene data then writes the name.
    std::string assetName;

    void SetColor(const std::string& property, const Color& value);
    // The colour property, or black when the material has none by that name.
    Color GetColor(const std::string& property) const;
    bool HasProperty(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property, float fallback = 0) const;
    void SetTexture(const std::string& property, TexturePtr texture);
    TexturePtr GetTexture(const std::string& property) const;
    void SetTextureOffset(const std::string& property, const Vector2& offset);
    Vector2 GetTextureOffset(const std::string& property) const;
    void SetTextureScale(const std::string& property, const Vector2& scale);
    Vector2 GetTextureScale(const std::string& property) const;

    // A material from the library: registered in code, or assets/materials/NAME.json, loaded
    // once and shared. Null (and *error set) when there is none.
    static MaterialPtr Find(const std::string& name, std::string* error = nullptr);
    // A gradient-sky material.
    static MaterialPtr MakeGradientSky(const Color& top, const Color& horizon, const Color& bottom,
                                       float exponent = 1.0f);

private:
    std::map<std::string, TexturePtr> textures_;
    std::map<std::string, Vector2> offsets_;
    std::map<std::string, Vector2> scales_;
};

}  // namespace nr
