/*
 * Paints rectangles, coverage masks and images into an 8-bit RGBA buffer. A drawing call cuts its
 * rectangle to the clip and then walks the remaining pixels through a raw pointer with no further
 * bounds check, so a clip that lies within the canvas is what keeps the writes in range. Float
 * colours become bytes first and end in BlendPixel, which opaque pixels of an untinted image
 * bypass. Gradients and image sampling are measured from the uncut shape, so clipping hides pixels
 * without shifting the others.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace eng {
namespace {

// Clamping first keeps the rounded value between 0 and 255, so the cast cannot wrap; 0.5 gives
// 127.5 and rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

} // namespace

Rgba Rgba::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

float Luminance(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Rectangles that merely touch share nothing: spans 0 to 4 and 4 to 8 give x0 = x1 = 4. Both
    // sizes become 0, so loops over the result do not run.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::Cover(float x, float y, float width, float height) {
    // Written as a negated comparison so that a NaN size also yields the empty rectangle; width <=
    // 0 would let it through.
    if (!(width > 0) || !(height > 0)) return {};
    // Guard against absurd sizes from a broken layout before converting to int.
    auto clampF = [](float v) { return std::clamp(v, -1.0e6f, 1.0e6f); };
    // The edges are rounded and the size is their difference, so neighbours sharing an edge
    // neither overlap nor leave a gap: x 0.4 with width 1.2 has edges 0 and 2, and a rectangle
    // starting at 1.6 begins at 2.
    int x0 = static_cast<int>(std::lround(clampF(x))), y0 = static_cast<int>(std::lround(clampF(y)));
    int x1 = static_cast<int>(std::lround(clampF(x + width))), y1 = static_cast<int>(std::lround(clampF(y + height)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Rgba Image::At(int x, int y) const {
    // An empty image has no valid range to clamp to. Otherwise a point outside reads the nearest
    // edge pixel, while Canvas::At answers transparent black there.
    if (width <= 0 || height <= 0) return {0, 0, 0, 0};
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Mask Mask::Resized(int newWidth, int newHeight) const {
    Mask out;
    // The result has at least one pixel each way, and it stays all clear when the source is empty.
    out.width = std::max(1, newWidth);
    out.height = std::max(1, newHeight);
    out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
    if (width <= 0 || height <= 0) return out;
    // Box filter: each target pixel averages the source pixels it covers.
    const float sx = static_cast<float>(width) / out.width, sy = static_cast<float>(height) / out.height;
    for (int y = 0; y < out.height; ++y) {
        // At least one source row is read even when enlarging: from 2 rows to 4, sy is 0.5 and the
        // targets read source rows 0, 0, 1, 1.
        int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
        for (int x = 0; x < out.width; ++x) {
            int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            int sum = 0, n = 0;
            // The upper bounds are held to the source because rounding in the float scale could
            // carry them past it; a target pixel that covers nothing then gets 0.
            for (int yy = y0; yy < std::min(y1, height); ++yy)
                for (int xx = x0; xx < std::min(x1, width); ++xx) {
                    sum += At(xx, yy);
                    ++n;
                }
            out.alpha[static_cast<size_t>(y) * out.width + x] = static_cast<uint8_t>(n ? sum / n : 0);
        }
    }
    return out;
}

Canvas::Canvas(int width, int height, Rgba clear)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    // The buffer is already sized from the raised width_ and height_, as members are initialised
    // in declaration order. Clear also opens the clip, which starts out empty.
    Clear(clear);
}

Rgba Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::Clear(Rgba c) {
    // One row by pixel, the others copied from it.
    const size_t row = static_cast<size_t>(width_) * 4;
    for (size_t i = 0; i < row; i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
    for (int y = 1; y < height_; ++y) std::memcpy(&pixels_[static_cast<size_t>(y) * row], pixels_.data(), row);
    ResetClip();
}

// Replaces the previous clip instead of narrowing it. A rectangle wholly off the canvas leaves an
// empty clip, and nothing is drawn until it changes.
void Canvas::SetClip(PixelRect r) { clip_ = r.Intersect({0, 0, width_, height_}); }
void Canvas::ResetClip() { clip_ = {0, 0, width_, height_}; }

namespace {

// A colour in bytes with its alpha as a weight from 0 to 255.
struct Ink {
    int r, g, b, a;
};

Ink InkOf(float r, float g, float b, float a) {
    // The clamped value is not negative, so adding 0.5 and truncating rounds to nearest.
    auto byte = [](float v) { return static_cast<int>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return {byte(r), byte(g), byte(b), byte(a)};
}

// Source over destination; the canvas is normally opaque, which takes the short road.
inline void BlendPixel(uint8_t* p, const Ink& s, int a) {
    // The weight is passed apart from s.a, which is not read here, because masks and images scale
    // it pixel by pixel.
    if (a <= 0) return;
    if (a >= 255) {
        p[0] = static_cast<uint8_t>(s.r);
        p[1] = static_cast<uint8_t>(s.g);
        p[2] = static_cast<uint8_t>(s.b);
        p[3] = 255;
        return;
    }
    const int da = p[3];
    if (da == 255) {
        // Adding 127 rounds the division to nearest: white at weight 128 over black gives (255 *
        // 128 + 127) / 255 = 128. The alpha is 255 already and needs no write.
        const int na = 255 - a;
        p[0] = static_cast<uint8_t>((s.r * a + p[0] * na + 127) / 255);
        p[1] = static_cast<uint8_t>((s.g * a + p[1] * na + 127) / 255);
        p[2] = static_cast<uint8_t>((s.b * a + p[2] * na + 127) / 255);
        return;
    }
    // A see-through canvas: the general form.
    const int dw = da * (255 - a) / 255;
    // The old pixel counts with what the new one leaves of it: a = 128 over da = 128 gives dw = 63
    // and oa = 191. Dividing by oa keeps the stored colours unmultiplied by alpha.
    const int oa = a + dw;
    if (oa <= 0) return;
    p[0] = static_cast<uint8_t>((s.r * a + p[0] * dw + oa / 2) / oa);
    p[1] = static_cast<uint8_t>((s.g * a + p[1] * dw + oa / 2) / oa);
    p[2] = static_cast<uint8_t>((s.b * a + p[2] * dw + oa / 2) / oa);
    p[3] = static_cast<uint8_t>(oa);
}

} // namespace

void Canvas::FillRect(PixelRect r, Color c) { FillRectVertical(r, c, c); }

void Canvas::FillRectVertical(PixelRect r, Color top, Color bottom) {
    PixelRect d = r.Intersect(clip_);
    for (int y = d.y; y < d.y + d.height; ++y) {
        // Counted from r's own top, so 5 rows get 0, 0.25, 0.5, 0.75 and 1. A single row takes the
        // top colour and avoids dividing by zero.
        float t = r.height > 1 ? static_cast<float>(y - r.y) / static_cast<float>(r.height - 1) : 0.0f;
        Color c = Color::Lerp(top, bottom, t);
        const Ink s = InkOf(c.r, c.g, c.b, c.a);
        uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + d.x) * 4];
        for (int x = 0; x < d.width; ++x, p += 4) BlendPixel(p, s, s.a);
    }
}

void Canvas::FillRectWhere(PixelRect r, Color c, const std::function<bool(float, float)>& inside) {
    // The test gets canvas coordinates, not ones relative to r, and is asked just about pixels the
    // clip lets through.
    PixelRect d = r.Intersect(clip_);
    const Ink s = InkOf(c.r, c.g, c.b, c.a);
    for (int y = d.y; y < d.y + d.height; ++y)
        for (int x = d.x; x < d.x + d.width; ++x)
            if (inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))
                BlendPixel(&pixels_[(static_cast<size_t>(y) * width_ + x) * 4], s, s.a);
}

void Canvas::FrameRect(PixelRect r, Color c, int t) {
    if (r.empty()) return;
    t = std::max(1, std::min(t, std::min(r.width, r.height) / 2 + 1));
    FillRect({r.x, r.y, r.width, t}, c);
    FillRect({r.x, r.y + r.height - t, r.width, t}, c);
    // The side strips leave out the rows of the top and bottom ones, so a see-through colour is
    // not blended twice at the corners. On a thin rectangle their height drops to zero or below
    // and FillRect draws nothing.
    FillRect({r.x, r.y + t, t, r.height - 2 * t}, c);
    FillRect({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, c);
}

void Canvas::DrawMask(int x, int y, const Mask& m, Color top, Color bottom, float topY, float bottomY) {
    PixelRect d = PixelRect{x, y, m.width, m.height}.Intersect(clip_);
    const float span = bottomY - topY;
    for (int py = d.y; py < d.y + d.height; ++py) {
        // Taken at the row's centre between two canvas rows that do not depend on the mask, so
        // glyphs of different heights given the same pair share one gradient.
        float t = span > 0 ? (static_cast<float>(py) + 0.5f - topY) / span : 0.0f;
        Color c = Color::Lerp(top, bottom, t);
        const Ink s = InkOf(c.r, c.g, c.b, c.a);
        // Skips what the clip cut off: a mask at x = -3 drawn from d.x = 0 starts at its column 3.
        const uint8_t* cover = &m.alpha[static_cast<size_t>(py - y) * m.width + (d.x - x)];
        uint8_t* p = &pixels_[(static_cast<size_t>(py) * width_ + d.x) * 4];
        for (int px = 0; px < d.width; ++px, p += 4)
            if (cover[px]) BlendPixel(p, s, (s.a * cover[px] + 127) / 255);
    }
}

void Canvas::DrawImage(PixelRect r, const Image& image, Color tint, bool grey) {
    if (r.empty() || image.width <= 0 || image.height <= 0) return;
    PixelRect d = r.Intersect(clip_);
    if (d.empty()) return;
    const Ink t = InkOf(tint.r, tint.g, tint.b, tint.a);
    // Untinted opaque pixels are copied as they are.
    const bool plain = !grey && t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
    // Source column of each target column, worked out once.
    std::vector<int> columns(static_cast<size_t>(d.width));
    // Offsets count from r, so a half-hidden image keeps its scale; the 64-bit product cannot
    // overflow. An image 4 wide over 8 pixels reads columns 0, 0, 1, 1, 2, 2, 3, 3.
    for (int x = 0; x < d.width; ++x)
        columns[static_cast<size_t>(x)] =
            std::min(image.width - 1, static_cast<int>((static_cast<int64_t>(d.x + x - r.x) * image.width) / r.width));
    for (int y = d.y; y < d.y + d.height; ++y) {
        int sy = std::min(image.height - 1, static_cast<int>((static_cast<int64_t>(y - r.y) * image.height) / r.height));
        const uint8_t* row = &image.rgba[static_cast<size_t>(sy) * image.width * 4];
        uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + d.x) * 4];
        for (int x = 0; x < d.width; ++x, p += 4) {
            const uint8_t* src = row + static_cast<size_t>(columns[static_cast<size_t>(x)]) * 4;
            if (plain && src[3] == 255) {
                std::memcpy(p, src, 4);
                continue;
            }
            int sr = src[0], sg = src[1], sb = src[2];
            // The weights of Luminance in thousandths, with 500 added to round to nearest.
            if (grey) sr = sg = sb = (299 * sr + 587 * sg + 114 * sb + 500) / 1000;
            // The ink's alpha can be 0, as the blend weight is passed separately from the source
            // and tint alphas.
            const Ink s{(sr * t.r + 127) / 255, (sg * t.g + 127) / 255, (sb * t.b + 127) / 255, 0};
            BlendPixel(p, s, (src[3] * t.a + 127) / 255);
        }
    }
}

} // namespace eng
