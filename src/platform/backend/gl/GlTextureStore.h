#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/Texture.h"

namespace nr {

// The GL textures behind the game's Texture objects, uploaded on first use and again when a
// texture's revision changes; freed once their Texture is gone.
class GlTextureStore {
public:
    GlTextureStore() = default;
    ~GlTextureStore();
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;

    // Creates the 1 x 1 white texture that stands in for missing ones.
    void Init();
    // The texture's GL name; the white texture for null or malformed textures.
    GLuint Get(const TexturePtr& texture);
    GLuint white() const { return white_; }
    // Frees the textures whose Texture was destroyed.
    void CollectGarbage();

    // Uploads RGBA8 pixels as a new GL texture (mipmaps are built when asked).
    static GLuint Upload(int w, int h, const void* pixels, bool linear, bool repeat, bool mipmaps);

private:
    struct Entry {
        std::weak_ptr<const Texture> owner;
        uint64_t revision = 0;
        GLuint id = 0;
    };
    std::unordered_map<const Texture*, Entry> textures_;
    GLuint white_ = 0;
};

}  // namespace nr
