// The faces of the sample art's table: an icon button as its frame with a glyph and a caption, an
// icon as a glyph and a caption, a mask or decoration as a thin veil over what it covers, a bar's
// track under its fill, a frame as its outline.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFaces.h"
#include "engine/ui/SpriteTheme.h"
#include "engine/ui/UiPainter.h"
#include "engine/util/Text.h"

namespace eng {
namespace {

// Pixels whose centre lies inside the rectangle with corners rounded by the radius.
bool InRounded(Rect r, float radius, float x, float y) {
    const float cx = std::clamp(x, r.x + radius, r.x + r.width - radius);
    const float cy = std::clamp(y, r.y + radius, r.y + r.height - radius);
    const float dx = x - cx, dy = y - cy;
    return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height && dx * dx + dy * dy <= radius * radius;
}

PixelRect CoverOf(Rect r) { return PixelRect::Cover(r.x, r.y, r.width, r.height); }

// A label of the sprite's own object or of its children that shows text: the sprite's caption
// then is that text, and the face adds none.
bool ShowsOwnText(const ui::Sprite& sprite) {
    const GameObject* o = sprite.gameObject();
    auto shows = [](const GameObject* g) {
        const auto* l = g->GetComponent<ui::Label>();
        return l && g->activeInHierarchy() && l->enabled() && !l->text().empty();
    };
    if (shows(o)) return true;
    for (int i = 0; i < o->ChildCount(); ++i)
        if (shows(o->GetChild(i))) return true;
    return false;
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Color Greyed(Color c) {
    const float l = Luminance(c.r, c.g, c.b);
    return {l, l, l, c.a};
}

// How much of what a veil covers still shows through it.
constexpr float kVeilAlpha = 0.14f;

} // namespace

void UiPainter::FillRounded(Canvas& canvas, PixelRect box, float radius, Color fill, Color border) {
    const Rect outer{static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.width),
                     static_cast<float>(box.height)};
    radius = std::min({radius, outer.width / 2, outer.height / 2});
    const Rect inner{outer.x + 1, outer.y + 1, outer.width - 2, outer.height - 2};
    const float innerRadius = std::max(0.0f, radius - 1);
    canvas.FillRectWhere(box, border, [=](float x, float y) {
        return InRounded(outer, radius, x, y) && !InRounded(inner, innerRadius, x, y);
    });
    canvas.FillRectWhere(box, fill, [=](float x, float y) { return InRounded(inner, innerRadius, x, y); });
}

bool UiPainter::PaintFace(Canvas& canvas, const ui::Sprite& sprite, const SpriteFace& face, Rect r, const SpriteStyle& style,
                          Color fill) {
    const PixelRect box = CoverOf(r);
    const float a = fill.a;
    const float k = static_cast<float>(canvas.height()) / ui::EventSystem::manualHeight();
    // A sprite that shows a label of its own (a button's caption, an icon's count) takes its
    // words from there; a button then shows nothing more, an icon still its glyph.
    const bool own = ShowsOwnText(sprite);
    const std::string caption = own ? std::string() : SpriteFaces::CaptionOf(face);
    const uint32_t glyph = own && face.kind == SpriteKind::Button ? 0 : face.glyph;
    Color ink = WithAlpha(SpriteTheme::CaptionInk(), a);
    if (sprite.grey()) ink = Greyed(ink);
    const Color border = WithAlpha(style.border, a);
    switch (face.kind) {
    case SpriteKind::Panel: return false;
    case SpriteKind::Mask: {
        // A veil, never a wall: the stars and figures under a shade or a cloud still read.
        const Color tint = sprite.color();
        canvas.FillRect(box, {tint.r * 0.5f, tint.g * 0.5f, tint.b * 0.5f, kVeilAlpha * a});
        return true;
    }
    case SpriteKind::Frame:
        canvas.FrameRect(box, border, std::max(1, static_cast<int>(std::lround(k * 2))));
        return true;
    case SpriteKind::Bar:
        // A filled bar is drawn with its fill as the theme draws fills; its track is a dark groove.
        if (sprite.type() == ui::SpriteType::Filled) return false;
        FillRounded(canvas, box, std::min(6 * k, r.height / 2), {0.06f, 0.07f, 0.09f, a}, border);
        return true;
    case SpriteKind::Icon:
        if (!glyph && caption.empty()) return false;
        FillRounded(canvas, box, 4 * k, WithAlpha(fill, a * 0.45f), border);
        PaintGlyphAndCaption(canvas, r, glyph, caption, ink);
        return true;
    case SpriteKind::Button:
        if (!glyph && caption.empty()) return false;
        FillRounded(canvas, box, std::min(10 * k, r.height / 4), fill, border);
        PaintGlyphAndCaption(canvas, r, glyph, caption, ink);
        return true;
    }
    return false;
}

void UiPainter::PaintGlyphAndCaption(Canvas& canvas, Rect r, uint32_t glyph, const std::string& caption, Color ink) {
    if (r.height < 8 || r.width < 8) return;
    const PixelRect old = canvas.clip();
    canvas.SetClip(old.Intersect(CoverOf(r)));
    std::string g;
    if (glyph) Utf8Append(g, glyph);
    // The caption's size: as large as the box allows, narrowed until it fits across.
    auto fitted = [&](int px) {
        while (px > 8 && MeasureText(caption, px).x > r.width - 4) --px;
        return px;
    };
    auto centred = [&](const std::string& text, int px, float y) {
        const Vec2 size = MeasureText(text, px);
        DrawText(canvas, r.x + (r.width - size.x) / 2, y, text, px, ink);
    };
    const float h = r.height;
    if (!g.empty() && !caption.empty() && h >= 34) {
        const int capPx = fitted(std::clamp(static_cast<int>(h * 0.24f), 9, 18));
        const int glyphPx = std::max(8, static_cast<int>((h - static_cast<float>(capPx)) * 0.62f));
        const float top = r.y + (h - static_cast<float>(glyphPx + capPx + 2)) / 2;
        centred(g, glyphPx, top);
        centred(caption, capPx, top + static_cast<float>(glyphPx + 2));
    } else if (!g.empty() && !caption.empty() && r.width >= h * 2.2f) {
        const int px = std::max(8, static_cast<int>(h * 0.55f));
        const float glyphWidth = MeasureText(g, px).x;
        int capPx = px;
        while (capPx > 8 && glyphWidth + 4 + MeasureText(caption, capPx).x > r.width - 4) --capPx;
        const float total = glyphWidth + 4 + MeasureText(caption, capPx).x;
        const float x = r.x + (r.width - total) / 2;
        DrawText(canvas, x, r.y + (h - static_cast<float>(px)) / 2, g, px, ink);
        DrawText(canvas, x + glyphWidth + 4, r.y + (h - static_cast<float>(capPx)) / 2, caption, capPx, ink);
    } else if (!g.empty()) {
        const int px = std::max(8, static_cast<int>(h * 0.6f));
        centred(g, px, r.y + (h - static_cast<float>(px)) / 2);
    } else {
        const int px = fitted(std::clamp(static_cast<int>(h * 0.4f), 8, 18));
        centred(caption, px, r.y + (h - static_cast<float>(px)) / 2);
    }
    canvas.SetClip(old);
}

} // namespace eng
