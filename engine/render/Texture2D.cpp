/*
 * Stores pixels row by row, so in a texture 4 wide (1, 2) is index 9; reads outside clamp, writes
 * outside are dropped.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace eng {

// Sides below 1 become 1, which leaves GetPixel at least one pixel to clamp to.
Texture2D::Texture2D(int32_t width, int32_t height, std::string name)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color::Black()) {}

Color Texture2D::GetPixel(int32_t x, int32_t y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int32_t x, int32_t y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

} // namespace eng
