// GL textures for the engine's run-time textures. A texture is uploaded on first use and again
// whenever its version changed (Texture::Apply), and its GL copy is released once the texture
// itself is gone.
#pragma once
#include "engine/platform/desktop/Gl.h"

#include <map>
#include <memory>

#include "engine/ui/Texture.h"

namespace sh::desktop {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint Get(const std::shared_ptr<Texture>& texture);
    void ReleaseUnused();

private:
    struct Entry {
        std::weak_ptr<Texture> source;
        GLuint id = 0;
        uint64_t version = 0;
    };
    std::map<const Texture*, Entry> entries_;
};

}  // namespace sh::desktop
