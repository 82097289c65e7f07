/*
 * Keeps pixels as packed 32-bit values, row after row, and converts float channels on each access.
 * Writes outside the texture are dropped and reads there give transparent black.
 */
#include "engine/ui/Texture.h"

#include <algorithm>

namespace sh {

namespace {
uint32_t Pack(Color c) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, read back as about 0.502.
    auto channel = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16) | (channel(c.a) << 24);
}
}  // namespace

// Sizes below 1 become 1, so there is at least one pixel.
Texture::Texture(int width, int height, Color fill)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Pack(fill)) {}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = Pack(c);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
    return {(p & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, ((p >> 16) & 0xff) / 255.0f, ((p >> 24) & 0xff) / 255.0f};
}

}  // namespace sh
