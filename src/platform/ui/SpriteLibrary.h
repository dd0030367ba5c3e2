#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

namespace nr {

// Every sprite the UI can name. Two kinds of names:
// - generated pictures painted in code ("panel", "button", "pill", "circle", "icon/pause",
//   "star_full", ... see GeneratedNames()), white so an image's colour tints them, packed
//   together into shared textures so neighbouring images draw in one batch;
// - PNG files under the asset folder ("sprites/background1.png"), one texture each.
// Sprites are made on first use and kept.
class SpriteLibrary {
public:
    static SpriteLibrary& Get();

    // The sprite of a name, or null with the reason in `error`.
    SpritePtr Find(const std::string& spriteName, std::string* error = nullptr);
    std::vector<std::string> GeneratedNames() const;
    // Forgets every sprite made so far (tests).
    void Clear();

private:
    SpriteLibrary();
    SpritePtr Generate(const std::string& spriteName);
    SpritePtr LoadPng(const std::string& spriteName, std::string* error);
    // Copies painted pixels into a shared page; returns the place.
    void Pack(int w, int h, const std::vector<uint8_t>& pixels, TexturePtr& page, Rect& where);

    std::map<std::string, SpritePtr> sprites_;
    std::vector<TexturePtr> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

}  // namespace nr
