#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

} // namespace

Rgba Rgba::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

float Luminance(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::Cover(float x, float y, float width, float height) {
    if (!(width > 0) || !(height > 0)) return {};
    // Guard against absurd sizes from a broken layout before converting to int.
    auto clampF = [](float v) { return std::clamp(v, -1.0e6f, 1.0e6f); };
    int x0 = static_cast<int>(std::lround(clampF(x))), y0 = static_cast<int>(std::lround(clampF(y)));
    int x1 = static_cast<int>(std::lround(clampF(x + width))), y1 = static_cast<int>(std::lround(clampF(y + height)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Rgba Image::At(int x, int y) const {
    if (width <= 0 || height <= 0) return {0, 0, 0, 0};
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Mask Mask::Resized(int newWidth, int newHeight) const {
    Mask out;
    out.width = std::max(1, newWidth);
    out.height = std::max(1, newHeight);
    out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
    if (width <= 0 || height <= 0) return out;
    // Box filter: each target pixel averages the source pixels it covers.
    const float sx = static_cast<float>(width) / out.width, sy = static_cast<float>(height) / out.height;
    for (int y = 0; y < out.height; ++y) {
        int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
        for (int x = 0; x < out.width; ++x) {
            int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            int sum = 0, n = 0;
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
    Clear(clear);
}

Rgba Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::Clear(Rgba c) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
    ResetClip();
}

void Canvas::SetClip(PixelRect r) { clip_ = r.Intersect({0, 0, width_, height_}); }
void Canvas::ResetClip() { clip_ = {0, 0, width_, height_}; }

void Canvas::Blend(int x, int y, float r, float g, float b, float a) {
    if (a <= 0.0f) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    if (a >= 1.0f) {
        p[0] = ToByte(r);
        p[1] = ToByte(g);
        p[2] = ToByte(b);
        p[3] = 255;
        return;
    }
    const float da = p[3] / 255.0f;
    const float oa = a + da * (1.0f - a);
    auto mix = [&](uint8_t d, float s) { return ToByte((s * a + (d / 255.0f) * da * (1.0f - a)) / oa); };
    p[0] = mix(p[0], r);
    p[1] = mix(p[1], g);
    p[2] = mix(p[2], b);
    p[3] = ToByte(oa);
}

void Canvas::FillRect(PixelRect r, Color c) { FillRectVertical(r, c, c); }

void Canvas::FillRectVertical(PixelRect r, Color top, Color bottom) {
    PixelRect d = r.Intersect(clip_);
    for (int y = d.y; y < d.y + d.height; ++y) {
        float t = r.height > 1 ? static_cast<float>(y - r.y) / static_cast<float>(r.height - 1) : 0.0f;
        Color c = Color::Lerp(top, bottom, t);
        for (int x = d.x; x < d.x + d.width; ++x) Blend(x, y, c.r, c.g, c.b, c.a);
    }
}

void Canvas::FillRectWhere(PixelRect r, Color c, const std::function<bool(float, float)>& inside) {
    PixelRect d = r.Intersect(clip_);
    for (int y = d.y; y < d.y + d.height; ++y)
        for (int x = d.x; x < d.x + d.width; ++x)
            if (inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) Blend(x, y, c.r, c.g, c.b, c.a);
}

void Canvas::FrameRect(PixelRect r, Color c, int t) {
    if (r.empty()) return;
    t = std::max(1, std::min(t, std::min(r.width, r.height) / 2 + 1));
    FillRect({r.x, r.y, r.width, t}, c);
    FillRect({r.x, r.y + r.height - t, r.width, t}, c);
    FillRect({r.x, r.y + t, t, r.height - 2 * t}, c);
    FillRect({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, c);
}

void Canvas::DrawMask(int x, int y, const Mask& m, Color top, Color bottom, float topY, float bottomY) {
    PixelRect d = PixelRect{x, y, m.width, m.height}.Intersect(clip_);
    const float span = bottomY - topY;
    for (int py = d.y; py < d.y + d.height; ++py) {
        float t = span > 0 ? (static_cast<float>(py) + 0.5f - topY) / span : 0.0f;
        Color c = Color::Lerp(top, bottom, t);
        for (int px = d.x; px < d.x + d.width; ++px) {
            uint8_t cover = m.At(px - x, py - y);
            if (cover) Blend(px, py, c.r, c.g, c.b, c.a * (cover / 255.0f));
        }
    }
}

void Canvas::DrawImage(PixelRect r, const Image& image, Color tint, bool grey) {
    if (r.empty() || image.width <= 0 || image.height <= 0) return;
    PixelRect d = r.Intersect(clip_);
    for (int y = d.y; y < d.y + d.height; ++y) {
        int sy = static_cast<int>((static_cast<int64_t>(y - r.y) * image.height) / r.height);
        for (int x = d.x; x < d.x + d.width; ++x) {
            int sx = static_cast<int>((static_cast<int64_t>(x - r.x) * image.width) / r.width);
            Rgba s = image.At(sx, sy);
            float cr = s.r / 255.0f, cg = s.g / 255.0f, cb = s.b / 255.0f;
            if (grey) cr = cg = cb = Luminance(cr, cg, cb);
            Blend(x, y, cr * tint.r, cg * tint.g, cb * tint.b, (s.a / 255.0f) * tint.a);
        }
    }
}

} // namespace eng
