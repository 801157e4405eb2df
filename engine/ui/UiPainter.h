#pragma once
// UiPainter: draws what the player sees into a Canvas the size of the screen: the widgets of the
// world in the order the hit test ranks them (panel depth, widget depth, tree order; lowest
// first, so the topmost lands last), cut to their panels' clip regions and faded by the panels'
// alpha, then the overlay pass (screen fade, developer displays) above everything. A figure that
// stands in a window (a model under a panel) is drawn among its panel's widgets, in the place of
// the widget it stands on, as a plain upright body in the scene sketch's style.
//
// Labels are drawn on the label's own layout (the fixed character cells the hit test and the
// link lookup use), so text stands exactly where the widget tree says; text that would vanish on
// what lies under it gets an outline that sets it off. Sprites have no pixels of their own in the
// atlas: a sprite is drawn in the face the sample art's table gives its name (SpriteFaces), or else
// in the placeholder look of what it is for (SpriteTheme), cut by its fill; one with no name, or with a name its atlas lacks, draws nothing; textures draw their pixels. Overlay rectangles are screen pixels from the top-left corner.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Canvas.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Overlay.h"

namespace eng {

class Texture2D;
class GameObject;
class Camera;
class Figure;
struct SpriteFace;
struct SpriteStyle;
namespace ui {
class Widget;
class Label;
class Sprite;
class Texture;
} // namespace ui

class UiPainter {
public:
    // Without a glyph source the painter draws text as blocks.
    explicit UiPainter(GlyphSource* glyphs = nullptr);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Clears to the background (the main camera's background colour, black without one), draws
    // the 3D stand-in seen by the main camera, the widgets and then the overlay pass it runs now.
    void Paint(Canvas& canvas);
    // The 3D world's plain stand-in as the camera sees it, with the bodies' name plates.
    void PaintScene(Canvas& canvas, const Camera& camera);
    void PaintWidgets(Canvas& canvas);
    void PaintOverlay(Canvas& canvas, const OverlayPass& pass);

    // A widget's rectangle on a canvas of that size (pixels from the top-left).
    static Rect CanvasRect(const ui::Widget& w, int canvasWidth, int canvasHeight);

    // The developer overlay: every sprite shows its name (off for players).
    void SetShowSpriteNames(bool on) { showSpriteNames_ = on; }
    bool showSpriteNames() const { return showSpriteNames_; }

    // Text of a plain style from (x, y) down, lines split at '\n'; returns its size.
    Vec2 DrawText(Canvas& canvas, float x, float y, std::string_view text, int pixelSize, Color color);
    Vec2 MeasureText(std::string_view text, int pixelSize, FontStyle style = FontStyle::Regular);

private:
    struct Placement;
    void PaintWidget(Canvas& canvas, const Placement& p);
    void PaintFigure(Canvas& canvas, const Figure& figure, const Placement& p);
    void PaintLabel(Canvas& canvas, const ui::Label& label, const Placement& p);
    void PaintSprite(Canvas& canvas, const ui::Sprite& sprite, const Placement& p);
    // The face the sample art's table gives the sprite (UiPainterFaces.cpp); false when the
    // sprite keeps the plain look of what it is for.
    bool PaintFace(Canvas& canvas, const ui::Sprite& sprite, const SpriteFace& face, Rect r, const SpriteStyle& style, Color fill);
    // A glyph of the icon font over its caption, centred in r, in ink; clipped to r.
    void PaintGlyphAndCaption(Canvas& canvas, Rect r, uint32_t glyph, const std::string& caption, Color ink);
    // A rounded box with a one-pixel border.
    static void FillRounded(Canvas& canvas, PixelRect box, float radius, Color fill, Color border);
    void PaintSpriteName(Canvas& canvas, const ui::Sprite& sprite, PixelRect box, Color under);
    void PaintTexture(Canvas& canvas, const ui::Texture& texture, const Placement& p);
    // One character centred in its cell, squeezed when wider than the cell.
    void DrawGlyphInCell(Canvas& canvas, uint32_t cp, Rect cell, FontStyle style, Color top, Color bottom);
    const Image* ImageOf(const std::shared_ptr<Texture2D>& texture);
    const Mask& Squeezed(const Glyph& glyph, int width);

    GlyphSource* glyphs_;
    bool showSpriteNames_ = false;
    // The object under the pointer while a frame is painted.
    const GameObject* hovered_ = nullptr;
    BlockGlyphs blocks_;
    struct CachedImage {
        std::weak_ptr<Texture2D> texture;
        int32_t applyCount = -1;
        Image image;
    };
    std::map<const Texture2D*, CachedImage> images_;
    std::map<std::pair<const Glyph*, int>, Mask> squeezed_;
};

} // namespace eng
