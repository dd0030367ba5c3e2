/*
 * Gives access to material properties by name. A few names lead to dedicated fields and the rest
 * to maps, so code that uses the field and code that uses the name see the same value. Each setter
 * and its getter must route the same names. Reading a missing property gives a default and adds
 * nothing.
 */
#include "platform/render/Material.h"

#include "platform/render/MaterialLibrary.h"

namespace nr {

void Material::SetColor(const std::string& property, const Color& value) {
    if (property == "_Color") color = value;
    else if (property == "_EmissionColor") emission = value;
    else colors[property] = value;
}

Color Material::GetColor(const std::string& property) const {
    if (property == "_Color") return color;
    if (property == "_EmissionColor") return emission;
    auto it = colors.find(property);
    return it == colors.end() ? Color::black() : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    // The three built-in names always count, even while the main texture is null. Offsets and
    // scales alone do not make a property exist.
    return property == "_Color" || property == "_EmissionColor" || property == "_MainTex" || colors.count(property) ||
           floats.count(property) || textures_.count(property);
}

void Material::SetFloat(const std::string& property, float value) { floats[property] = value; }

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = floats.find(property);
    return it == floats.end() ? fallback : it->second;
}

void Material::SetTexture(const std::string& property, TexturePtr texture) {
    if (property == "_MainTex") mainTexture = std::move(texture);
    else textures_[property] = std::move(texture);
}

TexturePtr Material::GetTexture(const std::string& property) const {
    if (property == "_MainTex") return mainTexture;
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTextureOffset(const std::string& property, const Vector2& offset) {
    if (property == "_MainTex") mainTextureOffset = offset;
    else offsets_[property] = offset;
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
    if (property == "_MainTex") return mainTextureOffset;
    auto it = offsets_.find(property);
    // No offset and a scale of one leave texture coordinates unchanged; a default scale of zero
    // would collapse them to a point.
    return it == offsets_.end() ? Vector2{} : it->second;
}

void Material::SetTextureScale(const std::string& property, const Vector2& scale) {
    if (property == "_MainTex") mainTextureScale = scale;
    else scales_[property] = scale;
}

Vector2 Material::GetTextureScale(const std::string& property) const {
    if (property == "_MainTex") return mainTextureScale;
    auto it = scales_.find(property);
    return it == scales_.end() ? Vector2{1, 1} : it->second;
}

MaterialPtr Material::Find(const std::string& name, std::string* error) { return MaterialLibrary::Find(name, error); }

MaterialPtr Material::MakeGradientSky(const Color& top, const Color& horizon, const Color& bottom, float exponent) {
    // Each call makes a separate material outside the library. Its assetName stays empty, so
    // MaterialLibrary::Write() writes it out in full rather than as a name.
    auto m = std::make_shared<Material>("Sky");
    m->name = "GradientSky";
    m->SetColor("_TopColor", top);
    m->SetColor("_HorizonColor", horizon);
    m->SetColor("_BottomColor", bottom);
    m->SetFloat("_Exponent", exponent);
    return m;
}

}  // namespace nr
