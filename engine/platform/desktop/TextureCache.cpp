#include "engine/platform/desktop/TextureCache.h"

namespace sh::desktop {

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
}

GLuint TextureCache::Get(const std::shared_ptr<Texture>& texture) {
    Entry& entry = entries_[texture.get()];
    if (entry.source.expired()) entry.version = 0;  // new, or a new texture where a freed one was
    if (!entry.id) glGenTextures(1, &entry.id);
    if (entry.version == texture->Version()) return entry.id;
    entry.source = texture;
    entry.version = texture->Version();
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // Row 0 is the bottom row in both the engine and GL. Small run-time textures (bars, icons)
    // are stretched far, so they keep hard pixel edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->Pixels().data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return entry.id;
}

void TextureCache::ReleaseUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sh::desktop
