#pragma once
// A texture in memory: size, RGBA pixels, filtering and wrapping. The headless backend draws
// nothing, so the pixels only matter to code that reads them back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

class Texture2D {
public:
    Texture2D(int32_t width, int32_t height, std::string name = "");

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode f) { filter_ = f; }
    WrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(WrapMode w) { wrap_ = w; }

    // Out-of-range coordinates are clamped.
    Color GetPixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, Color c);
    // Uploads the pixels set since the last Apply (counted, so tests can see it happened).
    void Apply() { ++applyCount_; }
    int32_t applyCount() const { return applyCount_; }

private:
    std::string name_;
    int32_t width_;
    int32_t height_;
    std::vector<Color> pixels_;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Repeat;
    int32_t applyCount_ = 0;
};

} // namespace eng
