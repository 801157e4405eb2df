#pragma once
// Canvas: a software picture of the screen, 8-bit RGBA, rows from the top. The desktop backend
// paints every frame into one and shows it in its window; screenshots are the same pixels, so a
// test reads exactly what a player would see. Coordinates are pixels from the top-left corner;
// every drawing call blends (source over) and keeps inside the clip rectangle.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Rgba&) const = default;
    static Rgba From(Color c);
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
    bool empty() const { return width <= 0 || height <= 0; }
    PixelRect Intersect(const PixelRect& o) const;
    // The pixels whose centres lie inside the rectangle (x, y top-left, in pixels).
    static PixelRect Cover(float x, float y, float width, float height);
};

// An image in memory: RGBA, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Rgba At(int x, int y) const;
};

// A coverage mask, one byte a pixel (0 clear, 255 full): a glyph.
struct Mask {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    uint8_t At(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
    // The same mask resampled to another width (glyphs squeezed into their cell).
    Mask Resized(int newWidth, int newHeight) const;
};

class Canvas {
public:
    Canvas(int width, int height, Rgba clear = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    Rgba At(int x, int y) const;

    // Fills everything (the clip is ignored) and resets the clip to the whole canvas.
    void Clear(Rgba c);
    void SetClip(PixelRect r);
    void ResetClip();
    PixelRect clip() const { return clip_; }

    void FillRect(PixelRect r, Color c);
    // Colour running from the top row to the bottom one.
    void FillRectVertical(PixelRect r, Color top, Color bottom);
    // Only the pixels for which inside(x, y) holds (x, y the pixel's centre): radial fills.
    void FillRectWhere(PixelRect r, Color c, const std::function<bool(float, float)>& inside);
    void FrameRect(PixelRect r, Color c, int thickness = 1);
    // A mask with its top-left pixel at (x, y), coloured from top at row topY to bottom at row
    // bottomY (the same colour twice for a plain one).
    void DrawMask(int x, int y, const Mask& m, Color top, Color bottom, float topY, float bottomY);
    // An image stretched over r (nearest pixel), multiplied by tint; grey desaturates it first.
    void DrawImage(PixelRect r, const Image& image, Color tint, bool grey);

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    PixelRect clip_;
};

// Luminance of a colour (for grey pictures and readable name plates).
float Luminance(float r, float g, float b);

} // namespace eng
