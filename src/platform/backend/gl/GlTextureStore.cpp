/*
 * Caches one GL texture per Texture object, keyed by its address, and uploads again when the
 * revision differs from the one last seen. Entries hold weak references, so the cache does not
 * keep a Texture alive; CollectGarbage or the destructor frees what is left. Both delete GL names
 * and so need the context current.
 */
#include "platform/backend/gl/GlTextureStore.h"

namespace nr {

GlTextureStore::~GlTextureStore() {
    for (auto& [k, e] : textures_) glDeleteTextures(1, &e.id);
    if (white_) glDeleteTextures(1, &white_);
}

void GlTextureStore::Init() {
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, white, false, true, false);
}

GLuint GlTextureStore::Upload(int w, int h, const void* pixels, bool linear, bool repeat, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // The filter has to be set even without mipmaps: GL's default expects them, and the texture
    // would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    linear ? (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return id;
}

GLuint GlTextureStore::Get(const TexturePtr& texture) {
    // Four bytes per pixel, so a 4 x 4 texture needs at least 64. The cast comes before the
    // products to keep them from overflowing int.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->pixels.size() < static_cast<size_t>(texture->width) * texture->height * 4)
        return white_;
    Entry& e = textures_[texture.get()];
    // A new Texture can be allocated at the address of a destroyed one, so the owner is checked as
    // well as the key. Revision 0 stands for nothing uploaded; the old GL name stays in the entry
    // until the upload below replaces it.
    if (e.owner.expired() || e.owner.lock() != texture) {
        e.owner = texture;
        e.revision = 0;
    }
    if (e.revision != texture->revision) {
        if (e.id) glDeleteTextures(1, &e.id);
        e.id = Upload(texture->width, texture->height, texture->pixels.data(), texture->linearFilter, texture->repeat,
                      texture->repeat && texture->linearFilter);
        e.revision = texture->revision;
        texture->deviceHandle = e.id;
        texture->deviceRevision = e.revision;
    }
    return e.id;
}

void GlTextureStore::CollectGarbage() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace nr
