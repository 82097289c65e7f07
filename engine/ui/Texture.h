// Textures made at run time pixel by pixel, and sprites (a texture, whole or a part of it).
// Pixels are RGBA8, row 0 at the bottom.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Types.h"

namespace sh {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static Color Rgb(uint32_t hex, float alpha = 1.0f) {
        return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
    }
    bool operator==(const Color&) const = default;
};

class Texture {
public:
    Texture(int width, int height, Color fill = {0, 0, 0, 0});
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    // Marks the pixels as changed so the renderer uploads them again.
    void Apply() { ++version_; }
    uint64_t Version() const { return version_; }
    const std::vector<uint32_t>& Pixels() const { return pixels_; }  // 0xAABBGGRR per pixel

private:
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
    uint64_t version_ = 1;
};

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect region{0, 0, 1, 1};  // the part of the texture, in 0..1 texture coordinates
    Color tint;
};

}  // namespace sh
