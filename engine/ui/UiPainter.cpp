/*
 * Draws a frame onto a canvas from back to front: camera background, scene sketch with name
 * plates, the window tree, then the overlay commands. PaintWidgets walks the tree once, collecting
 * placements with their canvas clip and accumulated position and scale, sorts them by depth and
 * paints each by its type. World points go through ToCanvas, which turns the upward y axis into
 * the canvas's downward one. Text, in labels or drawn directly, takes its glyphs from the given
 * source or from blocks_. Resized glyphs and texture pixels are cached between frames.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Figure.h"
#include "engine/render/SceneSketch.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/input/Input.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFaces.h"
#include "engine/ui/SpriteTheme.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Widget.h"
#include "engine/util/Text.h"

namespace eng {

// One item to paint, collected during the tree walk and used after sorting. It points into the
// tree without owning anything, so it is good only for the pass that made it.
struct UiPainter::Placement {
    // One of the two: a widget, or a figure standing in the window.
    const ui::Widget* widget;
    const Figure* figure;
    Vec3 position;
    Vec3 scale;
    int panelDepth;
    int depth;
    size_t order;
    PixelRect clip;
    int canvasWidth;
    int canvasHeight;
};

namespace {

// Multiplies alpha as well, so a gradient colour's own transparency counts.
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color Grey(Color c) {
    float l = Luminance(c.r, c.g, c.b);
    return {l, l, l, c.a};
}

// Canvas point of a world point on the widget plane.
Vec2 ToCanvas(Vec3 world, int w, int h) {
    // Screen y grows upward and canvas y downward. With a 720 high screen and a 360 high canvas,
    // screen y 540 gives 360 - 270 = 90 from the top. The minimum of 1 avoids a division by zero.
    Vec2 s = ui::EventSystem::WorldToScreen(world);
    float sw = static_cast<float>(std::max(1, Screen::width())), sh = static_cast<float>(std::max(1, Screen::height()));
    return {s.x * static_cast<float>(w) / sw, static_cast<float>(h) - s.y * static_cast<float>(h) / sh};
}

Rect WorldToCanvasRect(Rect r, int w, int h) {
    // r.y is the lower edge in the world, so the upper-left and lower-right corners are converted.
    // The minimum and absolute values keep the size positive if the corners come out swapped.
    Vec2 a = ToCanvas({r.x, r.y + r.height, 0}, w, h);
    Vec2 b = ToCanvas({r.x + r.width, r.y, 0}, w, h);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

PixelRect CoverRect(Rect r) { return PixelRect::Cover(r.x, r.y, r.width, r.height); }

// Canvas pixels per virtual pixel.
float PixelScale(int canvasHeight) { return static_cast<float>(canvasHeight) / ui::EventSystem::manualHeight(); }

FontStyle StyleOf(const ui::TextRun& run) {
    if (run.bold && run.italic) return FontStyle::BoldItalic;
    if (run.bold) return FontStyle::Bold;
    if (run.italic) return FontStyle::Italic;
    return FontStyle::Regular;
}

// A figure's half width against its height: a person's build.
constexpr float kFigureHalfWidth = 0.17f;

// Below this difference of luminance, text is hard to read on what lies under it.
constexpr float kReadableContrast = 0.3f;

// Mean luminance of what the canvas already holds in the rectangle (inside its clip).
float UnderLuminance(const Canvas& canvas, PixelRect r) {
    r = r.Intersect(canvas.clip());
    // Nothing visible counts as black.
    if (r.empty()) return 0;
    float sum = 0;
    int n = 0;
    // The step is an eighth of the shorter side: a 40 by 16 area is read every 2 pixels, 160
    // samples in all, instead of 640.
    const int step = std::max(1, std::min(r.width, r.height) / 8);
    for (int y = r.y; y < r.y + r.height; y += step)
        for (int x = r.x; x < r.x + r.width; x += step) {
            const Rgba p = canvas.At(x, y);
            sum += Luminance(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f);
            ++n;
        }
    return n ? sum / static_cast<float>(n) : 0;
}

// One laid-out character of a label, as the label itself places it.
using Cell = ui::Label::Glyph;

// The selected input field that shows its text on this label, while it is shown.
const ui::InputField* EditingFieldOf(const ui::Label& label) {
    const GameObject* selected = ui::EventSystem::selectedObject();
    // A field on a hidden window may remain selected; it must not show a caret or selection.
    if (!selected || !selected->activeInHierarchy()) return nullptr;
    const ui::InputField* field = selected->GetComponent<ui::InputField>();
    return field && field->enabled() && field->isSelected() && field->label.Get() == &label ? field : nullptr;
}

// Where a selected input field's label stands on the canvas.
struct EditPlace {
    Vec3 position, scale;
    int canvasWidth, canvasHeight;
};

// A label-local box (lower-left corner, width, height in virtual pixels) on the canvas.
Rect LocalToCanvas(Vec2 at, float width, float height, const EditPlace& e) {
    const float k = PixelScale(e.canvasHeight);
    // The absolute scale keeps a mirrored object's box positive in size.
    const float sx = k * std::fabs(e.scale.x), sy = k * std::fabs(e.scale.y);
    const Vec2 origin = ToCanvas(e.position, e.canvasWidth, e.canvasHeight);
    // Local y is the box's lower edge and grows upward, so the canvas top lies at y + height. At a
    // scale of 2, a box at (10, 5) that is 20 high starts 50 above the origin and is 40 high.
    return {origin.x + at.x * sx, origin.y - (at.y + height) * sy, width * sx, height * sy};
}

// The caret: two virtual pixels wide (at least one canvas pixel), the height of a line.
Rect CaretRect(const ui::InputField& field, const ui::Label& label, const EditPlace& e) {
    // An empty value pins the caret to the start, whatever caret() reports.
    const Vec2 at = label.CaretPoint(field.value().empty() ? 0 : field.caret());
    // At a quarter scale the width grows to 4 virtual pixels, so that a label of scale 1 still
    // gets one canvas pixel.
    const float width = std::max(2.0f, 1.0f / PixelScale(e.canvasHeight));
    return LocalToCanvas({at.x - width / 2, at.y}, width, static_cast<float>(label.fontSize()), e);
}

// The selection's highlight, under the characters it covers.
void PaintSelection(Canvas& canvas, const ui::InputField& field, const ui::Label& label, const EditPlace& e) {
    if (!field.hasSelection() || field.value().empty()) return;
    const ui::Label::Layout layout = label.BuildLayout();
    const float height = static_cast<float>(label.fontSize());
    const Color highlight{0.22f, 0.45f, 0.9f, 0.6f * label.finalAlpha()};
    // Selection positions are used as glyph indices, so the end is held to the glyphs that were
    // laid out.
    const size_t end = std::min(layout.glyphs.size(), static_cast<size_t>(field.selectionEnd()));
    for (size_t i = static_cast<size_t>(field.selectionStart()); i < end; ++i) {
        const Cell& c = layout.glyphs[i];
        canvas.FillRect(CoverRect(LocalToCanvas({c.x, c.y}, c.advance, height, e)), highlight);
    }
}

// Dark on a light field, light on a dark one, judged before the text is drawn.
Color CaretColor(const Canvas& canvas, const ui::InputField& field, const ui::Label& label, const EditPlace& e) {
    const Rect r = CaretRect(field, label, e);
    // Samples a strip around the caret, half as wide as the line is high: for a 20 pixel line, 5
    // pixels to each side.
    const float under = UnderLuminance(canvas, CoverRect({r.x - r.height / 4, r.y, r.height / 2, r.height}));
    const float shade = under > 0.5f ? 0.05f : 1.0f;
    return {shade, shade, shade, label.finalAlpha()};
}

} // namespace

// A null source is allowed: drawing and measuring then use blocks_.
UiPainter::UiPainter(GlyphSource* glyphs) : glyphs_(glyphs) {}
UiPainter::~UiPainter() = default;

Rect UiPainter::CanvasRect(const ui::Widget& w, int canvasWidth, int canvasHeight) {
    return WorldToCanvasRect(w.worldRect(), canvasWidth, canvasHeight);
}

// The order of the calls is the stacking order. Clearing comes first, and the overlay comes last
// so that it covers the windows.
void UiPainter::Paint(Canvas& canvas) {
    Color bg = Color::Black();
    if (const Camera* cam = Camera::main()) bg = cam->backgroundColor;
    // Keeps the cleared canvas opaque whatever alpha the camera's colour carries.
    bg.a = 1.0f;
    canvas.Clear(Rgba::From(bg));
    if (const Camera* cam = Camera::main()) PaintScene(canvas, *cam);
    PaintWidgets(canvas);
    PaintOverlay(canvas, OverlayPass::Run());
}

void UiPainter::PaintScene(Canvas& canvas, const Camera& camera) {
    // Name plates: light text on a dark strip over each body.
    for (const NamePlate& plate : SketchScene(canvas, camera)) {
        // A 720 high canvas gives 15 pixel text; below 528 it stays at 10.
        const int px = std::max(10, canvas.height() / 48);
        const Vec2 size = MeasureText(plate.text, px);
        // The plate's point is the bottom centre of its text, so the text is shifted left by half
        // its width and up by its height.
        const float x = plate.at.x - size.x / 2, y = plate.at.y - size.y;
        canvas.FillRect(PixelRect::Cover(x - 4, y - 2, size.x + 8, size.y + 4), {0, 0, 0, 0.55f});
        DrawText(canvas, x, y, plate.text, px, Color::White());
    }
}

void UiPainter::PaintWidgets(Canvas& canvas) {
    // Collecting first and painting later is needed because depth can put a child under its parent
    // or one window's widgets over another's, which the tree order alone cannot express.
    const int w = canvas.width(), h = canvas.height();
    std::vector<Placement> items;
    size_t order = 0;
    // Depth first like the hit test; the clip narrows under every soft-clipping panel.
    struct Walker {
        std::vector<Placement>& items;
        size_t& order;
        int w, h;
        // standDepth: the depth of the nearest widget above, in the same panel, that a figure
        // stands on (a model's holder); the figure is drawn in its place among the panel's widgets.
        void Visit(GameObject* o, const ui::Panel* panel, PixelRect clip, Vec3 parentPos, Vec3 parentScale, int standDepth) {
            // An inactive object hides its whole subtree.
            if (!o->activeInHierarchy()) return;
            const Transform& t = o->transform();
            // Only translation and scale are accumulated; rotation takes no part. Under a parent
            // at x 100 with scale 2, a child at local x 10 lands at 120.
            Vec3 pos = parentPos + Vec3::Scale(t.localPosition(), parentScale);
            Vec3 scale = Vec3::Scale(parentScale, t.localScale());
            if (const ui::Panel* own = o->GetComponent<ui::Panel>()) {
                // A nested panel takes over for the whole subtree, and depths noted under the
                // outer panel no longer apply inside it.
                panel = own;
                standDepth = 0;
                if (own->clipping() == ui::Clipping::SoftClip)
                    clip = clip.Intersect(CoverRect(WorldToCanvasRect(own->worldClipRect(), w, h)));
            }
            // Outside every window a body belongs to the 3D world, which its collider shows.
            if (const Figure* figure = o->GetComponent<Figure>(); figure && panel && figure->enabled()) {
                ++order;
                if (!clip.empty()) items.push_back({nullptr, figure, pos, scale, panel->depth(), standDepth, order, clip, w, h});
            }
            for (const ui::Widget* widget : o->GetComponents<ui::Widget>()) {
                ++order;
                // Set after the figure test above, so it serves figures on child objects, not one
                // on this object. A hidden widget counts too, which lets an invisible holder place
                // its model.
                standDepth = widget->depth();
                if (widget->isVisible() && !clip.empty())
                    items.push_back({widget, nullptr, pos, scale, panel ? panel->depth() : 0, widget->depth(), order, clip, w, h});
            }
            // Panel, clip, position, scale and depth are passed by value, so what one child
            // changes does not reach its siblings.
            for (int i = 0; i < o->ChildCount(); ++i) Visit(o->GetChild(i), panel, clip, pos, scale, standDepth);
        }
    } walker{items, order, w, h};
    // Buttons under the pointer show their hover look.
    hovered_ = ui::EventSystem::Raycast(Input::mousePosition());
    // Each root starts with no panel and the full canvas as its clip.
    for (GameObject* root : World::Current().RootObjects())
        walker.Visit(root, nullptr, {0, 0, w, h}, Vec3{}, Vec3::One(), 0);
    // Panel depth outranks widget depth: depth 50 in panel 1 lies under depth 0 in panel 2. On
    // equal depths the object visited later is painted on top.
    std::stable_sort(items.begin(), items.end(), [](const Placement& a, const Placement& b) {
        if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order < b.order;
    });
    // The items hold raw pointers, so nothing painted here may destroy or rebuild parts of the
    // tree.
    for (const Placement& p : items) PaintWidget(canvas, p);
    // The hover belongs to this pass only; a null hovered object gives no button the hover look.
    hovered_ = nullptr;
    canvas.ResetClip();
}

void UiPainter::PaintWidget(Canvas& canvas, const Placement& p) {
    // Each item carries its own clip, so it must be set anew; neighbours in the sorted list may
    // come from different panels.
    canvas.SetClip(p.clip);
    if (p.figure) PaintFigure(canvas, *p.figure, p);
    else if (const auto* label = dynamic_cast<const ui::Label*>(p.widget)) PaintLabel(canvas, *label, p);
    else if (const auto* sprite = dynamic_cast<const ui::Sprite*>(p.widget)) PaintSprite(canvas, *sprite, p);
    else if (const auto* texture = dynamic_cast<const ui::Texture*>(p.widget)) PaintTexture(canvas, *texture, p);
    // A plain widget is an invisible area (a touch target or a container).
}

void UiPainter::PaintFigure(Canvas& canvas, const Figure& figure, const Placement& p) {
    // An upright pill from the feet to the head, as wide as a person of that height, in the
    // scene sketch's colours.
    const float height = figure.height * std::fabs(p.scale.y), halfWidth = figure.height * kFigureHalfWidth * std::fabs(p.scale.x);
    const Vec2 feet = ToCanvas(p.position, p.canvasWidth, p.canvasHeight);
    const Vec2 head = ToCanvas(p.position + Vec3{0, height, 0}, p.canvasWidth, p.canvasHeight);
    // The half width is measured by projecting a point beside the feet, so it scales with the
    // canvas just as the height does.
    const float r = std::fabs(ToCanvas(p.position + Vec3{halfWidth, 0, 0}, p.canvasWidth, p.canvasHeight).x - feet.x);
    const float tall = feet.y - head.y;
    // The last test is negated so that a height that is not a number is refused along with a huge
    // one.
    if (tall < 1 || r < 1 || !(tall < 1.0e5f)) return;
    // Holding the radius to half the height keeps the two end centres from crossing. Feet at 300,
    // head at 100 and radius 34 put the centres at 266 and 134, so the round ends touch feet and
    // head.
    const float radius = std::min(r, tall / 2);
    SketchPill(canvas, {feet.x, feet.y - radius}, {head.x, head.y + radius}, radius, SketchBodyColour(figure.gameObject()->name()));
}

void UiPainter::DrawGlyphInCell(Canvas& canvas, uint32_t cp, Rect cell, FontStyle style, Color top, Color bottom) {
    if (cell.height < 1.0f || cell.width < 0.5f) return;
    // Far off the screen or absurdly large (a broken layout): nothing to see, nothing to convert.
    if (!(std::fabs(cell.x) < 1.0e6f && std::fabs(cell.y) < 1.0e6f && cell.width < 1.0e5f && cell.height < 1.0e5f)) return;
    GlyphSource* source = glyphs_ ? glyphs_ : &blocks_;
    // The cell height in whole pixels is the font size asked for, so glyphs are fetched at their
    // drawn size instead of being stretched vertically.
    const Glyph* g = source->Get(cp, static_cast<int>(std::lround(cell.height)), style);
    if (!g || g->ink.width <= 0 || g->ink.height <= 0) return;
    const Mask* ink = &g->ink;
    const int cellWidth = std::max(1, static_cast<int>(std::floor(cell.width)));
    // Ink wider than its cell is narrowed to keep it off the next letter; narrower ink keeps its
    // shape and is centred below.
    if (ink->width > cellWidth) ink = &Squeezed(*g, cellWidth);
    int x = static_cast<int>(std::lround(cell.x + (cell.width - static_cast<float>(ink->width)) / 2));
    int y = static_cast<int>(std::lround(cell.y)) + g->inkY;
    // The cell's top and bottom go along with the two colours, not the ink's, so short and tall
    // letters share one gradient range.
    canvas.DrawMask(x, y, *ink, top, bottom, cell.y, cell.y + cell.height);
}

const Mask& UiPainter::Squeezed(const Glyph& glyph, int width) {
    // The glyph's address is the key, so a cached mask is right only while its source keeps that
    // glyph in place.
    auto key = std::make_pair(&glyph, width);
    auto it = squeezed_.find(key);
    if (it != squeezed_.end()) return it->second;
    // The cache is emptied whole before the new entry goes in, so the mask returned is valid. One
    // returned by an earlier call may be gone, so use each before asking for the next.
    if (squeezed_.size() > 4096) squeezed_.clear();
    return squeezed_.emplace(key, glyph.ink.Resized(width, glyph.ink.height)).first->second;
}

void UiPainter::PaintLabel(Canvas& canvas, const ui::Label& label, const Placement& p) {
    // A selected input field shows its selection under the text and its caret over it.
    const ui::InputField* editing = EditingFieldOf(label);
    const EditPlace place{p.position, p.scale, p.canvasWidth, p.canvasHeight};
    Color caretColor{};
    if (editing) {
        // Judged before the highlight and the text are drawn, so the caret contrasts with the
        // field itself and not with the label's letters.
        caretColor = CaretColor(canvas, *editing, label, place);
        PaintSelection(canvas, *editing, label, place);
    }
    auto paintCaret = [&] { canvas.FillRect(CoverRect(CaretRect(*editing, label, place)), caretColor); };
    const std::vector<ui::TextRun> runs = label.Runs();
    const ui::Label::Layout layout = label.BuildLayout();
    const std::vector<Cell>& cells = layout.glyphs;
    if (cells.empty()) {
        // An empty field has no glyphs but still needs its caret.
        if (editing) paintCaret();
        return;
    }
    const float k = PixelScale(p.canvasHeight);
    const float sx = k * std::fabs(p.scale.x), sy = k * std::fabs(p.scale.y);
    const Vec2 origin = ToCanvas(p.position, p.canvasWidth, p.canvasHeight);
    const float finalAlpha = label.finalAlpha();
    // Run alpha is read relative to the label's own, which keeps that from counting twice: with a
    // label alpha of 0.5, a run at 0.5 is drawn at the full final alpha and one at 0.25 at half of
    // it. The tiny minimum avoids a division by zero.
    const float ownAlpha = std::max(label.color().a, 1e-6f);
    const float fontSize = static_cast<float>(label.fontSize());
    // Negative spacing counts as 0, so it never widens a glyph's box beyond its advance.
    const float spacing = static_cast<float>(std::max(0, label.spacingX()));

    auto cellRect = [&](const Cell& c, Vec2 offset) {
        // The advance includes the letter spacing, which is taken off so that the glyph is centred
        // in its own box and not in the gap after it.
        float cw = std::max(0.0f, c.advance - spacing);
        return Rect{origin.x + c.x * sx + offset.x, origin.y - (c.y + fontSize) * sy + offset.y, cw * sx, fontSize * sy};
    };
    // Sub- and superscript sit in the lower or upper part of the cell.
    auto scriptCell = [](Rect r, const ui::TextRun& run) {
        if (!run.sub && !run.sup) return r;
        // A 16 by 20 cell gives a 12 by 15 box, inset by 2: at the top for superscript, 5 lower
        // for subscript.
        Rect s{r.x + r.width * 0.125f, r.y, r.width * 0.75f, r.height * 0.75f};
        if (run.sub) s.y += r.height * 0.25f;
        return s;
    };

    // Effect copies first, under the text.
    std::vector<Vec2> offsets;
    // Added straight to canvas positions, so a positive y distance moves the copy down.
    const Vec2 d{label.effectDistance().x * sx, label.effectDistance().y * sy};
    switch (label.effectStyle()) {
    case ui::LabelEffect::None: break;
    case ui::LabelEffect::Shadow: offsets = {{d.x, d.y}}; break;
    case ui::LabelEffect::Outline: offsets = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}}; break;
    case ui::LabelEffect::Outline8:
        offsets = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}, {0, d.y}, {0, -d.y}, {d.x, 0}, {-d.x, 0}};
        break;
    }
    Color effect = label.effectColor();
    // The effect fades together with the label.
    effect.a *= finalAlpha;
    // Text whose ink would vanish on what lies under it (white on a light box) gets an outline
    // of the opposite shade, unless its own effect already sets it off.
    {
        float inkSum = 0;
        for (const Cell& c : cells) {
            Color rc = runs[c.run].color;
            // The middle of the gradient stands for the whole letter.
            if (label.applyGradient()) rc = Mul(rc, Color::Lerp(label.gradientTop(), label.gradientBottom(), 0.5f));
            inkSum += Luminance(rc.r, rc.g, rc.b);
        }
        // There is at least one cell here, since an empty layout has already returned.
        const float ink = inkSum / static_cast<float>(cells.size());
        Rect area = cellRect(cells.front(), {});
        for (const Cell& c : cells) {
            const Rect cr = cellRect(c, {});
            // The right and bottom edges are taken before x and y move, because the old edges can
            // only be found from the old corner and size.
            const float x1 = std::max(area.x + area.width, cr.x + cr.width), y1 = std::max(area.y + area.height, cr.y + cr.height);
            area.x = std::min(area.x, cr.x);
            area.y = std::min(area.y, cr.y);
            area.width = x1 - area.x;
            area.height = y1 - area.y;
        }
        const float under = UnderLuminance(canvas, CoverRect(area));
        // An effect counts only when it is more than half opaque and differs enough from the
        // background. White text on a background of 0.85 differs by 0.15 and would need help, but
        // an opaque black shadow differs by 0.85 and is left alone.
        const bool effectReads = !offsets.empty() && effect.a > 0.5f &&
                                 std::fabs(Luminance(effect.r, effect.g, effect.b) - under) >= kReadableContrast;
        if (std::fabs(ink - under) < kReadableContrast && !effectReads) {
            // About a sixteenth of the text's height: wide enough to carry the letters' shape.
            const float o = std::clamp(std::round(fontSize * sy / 16.0f), 1.0f, 2.0f);
            // Replaces the label's own effect copies; it does not add to them.
            offsets = {{o, o}, {-o, o}, {o, -o}, {-o, -o}, {0, o}, {0, -o}, {o, 0}, {-o, 0}};
            const float shade = ink > 0.5f ? 0.0f : 1.0f;
            effect = {shade, shade, shade, finalAlpha};
        }
    }
    // The copies of all cells go down before any real letter, so a copy cannot cover part of its
    // neighbour's text.
    for (Vec2 off : offsets)
        for (const Cell& c : cells) {
            const ui::TextRun& run = runs[c.run];
            DrawGlyphInCell(canvas, c.cp, scriptCell(cellRect(c, off), run), StyleOf(run), effect, effect);
        }

    for (const Cell& c : cells) {
        const ui::TextRun& run = runs[c.run];
        Color base = run.color;
        base.a = finalAlpha * std::min(1.0f, run.color.a / ownAlpha);
        Color top = base, bottom = base;
        if (label.applyGradient()) {
            top = Mul(base, label.gradientTop());
            bottom = Mul(base, label.gradientBottom());
        }
        Rect cell = scriptCell(cellRect(c, {}), run);
        DrawGlyphInCell(canvas, c.cp, cell, StyleOf(run), top, bottom);
        if (run.underline || run.strike) {
            // Uses the full cell even for sub- and superscript, so the line stays at one height
            // along the run.
            Rect full = cellRect(c, {});
            float thick = std::max(1.0f, full.height / 14.0f);
            float y = run.underline ? full.y + full.height * 0.9f : full.y + full.height * 0.55f;
            // The full advance, spacing included, joins the lines of neighbouring letters into
            // one.
            canvas.FillRect(PixelRect::Cover(full.x, y, c.advance * sx, thick), bottom);
        }
    }
    // Drawn last, so no letter covers the caret.
    if (editing) paintCaret();
}


void UiPainter::PaintSprite(Canvas& canvas, const ui::Sprite& sprite, const Placement& p) {
    // No picture to show: a sprite not named yet (a slot waiting for its icon) or named for a
    // picture its atlas lacks draws nothing, as on a device.
    if (sprite.spriteName().empty() || (sprite.atlas() && !sprite.hasSprite())) return;
    // Uses the position and scale gathered by the walk, the same ones that placed the figures and
    // labels.
    const Rect r = WorldToCanvasRect(sprite.worldRectAt(p.position, p.scale), p.canvasWidth, p.canvasHeight);
    SpriteStyle style = SpriteTheme::StyleOf(sprite, hovered_);
    Color c = style.fill;
    // The final alpha replaces the alpha from the tint in fill, border and ink, so the parts fade
    // as one.
    c.a = sprite.finalAlpha();
    style.border.a = c.a;
    style.ink.a = c.a;
    if (sprite.grey()) {
        c = Grey(c);
        style.border = Grey(style.border);
        style.ink = Grey(style.ink);
    }
    const PixelRect box = CoverRect(r);
    if (box.empty()) return;
    const SpriteFace* face = SpriteFaces::Find(sprite.spriteName());
    if (!face) SpriteFaces::NoteMissing(sprite.spriteName());
    // When PaintFace returns false, drawing goes on with the plain look below.
    if (face && PaintFace(canvas, sprite, *face, r, style, c)) {
        if (showSpriteNames_) PaintSpriteName(canvas, sprite, box, c);
        return;
    }

    const float fill = sprite.fillAmount();
    // A full bar takes the other branch and gets the same rounded box as a panel.
    if (sprite.type() == ui::SpriteType::Filled && fill < 1.0f) {
        if (fill <= 0.0f) return;
        const bool inv = sprite.invert();
        switch (sprite.fillDirection()) {
        case ui::FillDirection::Horizontal: {
            // For a bar 200 wide at x 100, a fill of 0.25 covers 50 pixels from x 100, or from x
            // 250 when inverted.
            float fw = r.width * fill;
            canvas.FillRect(PixelRect::Cover(inv ? r.x + r.width - fw : r.x, r.y, fw, r.height), c);
            break;
        }
        case ui::FillDirection::Vertical: {
            // Grows from the bottom edge upward, or from the top downward when inverted.
            float fh = r.height * fill;
            canvas.FillRect(PixelRect::Cover(r.x, inv ? r.y : r.y + r.height - fh, r.width, fh), c);
            break;
        }
        case ui::FillDirection::Radial90:
        case ui::FillDirection::Radial180:
        case ui::FillDirection::Radial360: {
            const ui::FillDirection dir = sprite.fillDirection();
            // Each radial form turns a point into t, its place along the sweep from 0 to 1, and
            // keeps the point when t is within the fill. Only the centre and the starting side
            // differ.
            canvas.FillRectWhere(box, c, [=](float x, float y) {
                float t = 0;
                if (dir == ui::FillDirection::Radial360) {
                    // Clockwise from twelve o'clock around the centre.
                    float a = std::atan2(x - (r.x + r.width / 2), (r.y + r.height / 2) - y);
                    // atan2 gives negative angles on the left half; a full turn is added so nine
                    // o'clock becomes three quarters, 0.75, and not -0.25.
                    if (a < 0) a += 2 * Mathf::PI;
                    t = a / (2 * Mathf::PI);
                } else if (dir == ui::FillDirection::Radial180) {
                    // Over the top from the left, around the middle of the bottom edge.
                    float a = std::atan2((r.y + r.height) - y, x - (r.x + r.width / 2));
                    // The left end gives 0, straight up 0.5 and the right end 1.
                    t = (Mathf::PI - a) / Mathf::PI;
                } else {
                    // From the top edge to the bottom one, around the lower-left corner.
                    float a = std::atan2((r.y + r.height) - y, x - r.x);
                    // Points straight above the corner give 0, those along the bottom edge 1.
                    t = (Mathf::PI / 2 - a) / (Mathf::PI / 2);
                }
                // Mirrors the sweep, so the fill grows from its other end.
                if (inv) t = 1.0f - t;
                return t <= fill;
            });
            break;
        }
        }
        // The frame goes around the whole box, so the empty part of a bar stays visible.
        canvas.FrameRect(box, style.border);
    } else {
        const float k = PixelScale(p.canvasHeight);
        // Half the shorter side turns a square mark into a disc. Panels, buttons and fields get up
        // to 10 virtual pixels but at most a quarter of their height: at scale 1, a 24 high box
        // gets 6 and a 60 high one gets 10.
        const float radius = style.look == SpriteLook::Mark   ? static_cast<float>(std::min(box.width, box.height)) / 2
                             : style.look == SpriteLook::Icon ? 4 * k
                                                              : std::min(10 * k, static_cast<float>(box.height) / 4);
        FillRounded(canvas, box, radius, c, style.border);
        if (style.look == SpriteLook::Icon && box.height >= 10) {
            // A box 40 high gets a 24 pixel letter; the smallest letter is 8 pixels.
            const int px = std::max(8, static_cast<int>(std::lround(box.height * 0.6f)));
            const std::string letter(1, style.letter);
            const Vec2 size = MeasureText(letter, px);
            DrawText(canvas, r.x + (r.width - size.x) / 2, r.y + (r.height - size.y) / 2, letter, px, style.ink);
        }
    }
    if (showSpriteNames_) PaintSpriteName(canvas, sprite, box, c);
}

// The developer overlay: the sprite's name in its top-left corner, in a colour that reads on it.
void UiPainter::PaintSpriteName(Canvas& canvas, const ui::Sprite& sprite, PixelRect box, Color under) {
    const std::string& name = sprite.spriteName();
    if (name.empty() || box.width < 16 || box.height < 10) return;
    // A third of the height, held to 8 to 12 pixels: a box 30 high gets 10.
    const int px = std::clamp(box.height / 3, 8, 12);
    const PixelRect old = canvas.clip();
    // Intersecting with the old clip keeps the name inside both the box and its panel's visible
    // area.
    canvas.SetClip(old.Intersect({box.x + 1, box.y + 1, box.width - 2, box.height - 2}));
    float ink = Luminance(under.r, under.g, under.b) > 0.5f ? 0.0f : 1.0f;
    DrawText(canvas, static_cast<float>(box.x + 3), static_cast<float>(box.y + 2), name, px, {ink, ink, ink, under.a * 0.9f});
    canvas.SetClip(old);
}

void UiPainter::PaintTexture(Canvas& canvas, const ui::Texture& texture, const Placement& p) {
    const Image* image = ImageOf(texture.mainTexture());
    if (!image) return;
    const Rect r = WorldToCanvasRect(texture.worldRectAt(p.position, p.scale), p.canvasWidth, p.canvasHeight);
    Color tint = texture.color();
    // The final alpha replaces the colour's own, so it is not applied twice.
    tint.a = texture.finalAlpha();
    canvas.DrawImage(CoverRect(r), *image, tint, texture.grey());
}

const Image* UiPainter::ImageOf(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return nullptr;
    // Entries of destroyed textures go first, so the cache does not keep their pixels and a new
    // texture at a reused address starts afresh.
    std::erase_if(images_, [](const auto& e) { return e.second.texture.expired(); });
    CachedImage& entry = images_[texture.get()];
    // The copy is reused only for the same live texture with no apply since; otherwise the pixels
    // are read again. The returned pointer leads into the cache and is meant for immediate
    // drawing.
    if (entry.texture.lock() == texture && entry.applyCount == texture->applyCount()) return &entry.image;
    // Pixels reach the screen when the texture is applied, as on a real device.
    entry.texture = texture;
    entry.applyCount = texture->applyCount();
    Image& img = entry.image;
    img.width = texture->width();
    img.height = texture->height();
    // Four bytes per pixel, row by row. Widening to size_t first keeps the product from
    // overflowing an int.
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            Rgba px = Rgba::From(texture->GetPixel(x, y));
            uint8_t* d = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            d[0] = px.r;
            d[1] = px.g;
            d[2] = px.b;
            d[3] = px.a;
        }
    return &img;
}

void UiPainter::PaintOverlay(Canvas& canvas, const OverlayPass& pass) {
    // Overlay rectangles are scaled from screen to canvas size without turning y around: they are
    // measured from the top already.
    const float sx = static_cast<float>(canvas.width()) / static_cast<float>(std::max(1, Screen::width()));
    const float sy = static_cast<float>(canvas.height()) / static_cast<float>(std::max(1, Screen::height()));
    for (const OverlayCommand& cmd : pass.commands()) {
        // Undoes the clip a label or window command set before, which would otherwise cut off this
        // one.
        canvas.ResetClip();
        const Rect r{cmd.rect.x * sx, cmd.rect.y * sy, cmd.rect.width * sx, cmd.rect.height * sy};
        const PixelRect box = CoverRect(r);
        switch (cmd.kind) {
        case OverlayCommand::Kind::Texture:
            if (const Image* image = ImageOf(cmd.texture)) canvas.DrawImage(box, *image, cmd.color, false);
            break;
        case OverlayCommand::Kind::Label:
            canvas.SetClip(box);
            DrawText(canvas, r.x, r.y, cmd.text, 14, cmd.color);
            break;
        case OverlayCommand::Kind::Window: {
            canvas.FillRect(box, {0.1f, 0.1f, 0.1f, 0.75f * cmd.color.a});
            canvas.FrameRect(box, cmd.color);
            canvas.SetClip(box);
            // Content centred, line by line.
            float y = r.y + (r.height - MeasureText(cmd.text, 14).y) / 2;
            size_t start = 0;
            // Equality is allowed so that an empty last line is visited: "a\n" gives "a" and then
            // an empty line, matching the two lines MeasureText counts.
            while (start <= cmd.text.size()) {
                size_t end = cmd.text.find('\n', start);
                if (end == std::string::npos) end = cmd.text.size();
                std::string_view line(cmd.text.data() + start, end - start);
                Vec2 s = MeasureText(line, 14);
                DrawText(canvas, r.x + (r.width - s.x) / 2, y, line, 14, cmd.color);
                y += 14;
                // Steps over the newline; after the last line this passes the text's size and ends
                // the loop.
                start = end + 1;
            }
            break;
        }
        }
    }
    canvas.ResetClip();
}

Vec2 UiPainter::MeasureText(std::string_view text, int pixelSize, FontStyle style) {
    GlyphSource* source = glyphs_ ? glyphs_ : &blocks_;
    const std::string s(text);
    float widest = 0, line = 0;
    int lines = 1;
    for (size_t i = 0; i < s.size();) {
        // Utf8Next moves i past the character it reads, which is why the loop has no step of its
        // own.
        uint32_t cp = Utf8Next(s, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        line += static_cast<float>(source->Get(cp, pixelSize, style)->advance);
    }
    // The last line ends without a newline, so it is compared here. Empty text measures 0 wide and
    // one line high.
    return {std::max(widest, line), static_cast<float>(lines * pixelSize)};
}

// Takes the top-left corner of the first line and returns the size covered, counted like
// MeasureText: two lines at 14 pixels give a height of 28.
Vec2 UiPainter::DrawText(Canvas& canvas, float x, float y, std::string_view text, int pixelSize, Color color) {
    GlyphSource* source = glyphs_ ? glyphs_ : &blocks_;
    const std::string s(text);
    float penX = x, penY = y, widest = 0;
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = Utf8Next(s, i);
        if (cp == '\n') {
            widest = std::max(widest, penX - x);
            penX = x;
            penY += static_cast<float>(pixelSize);
            continue;
        }
        const Glyph* g = source->Get(cp, pixelSize, FontStyle::Regular);
        // A space has no ink to draw but still moves the pen below.
        if (g->ink.width > 0)
            canvas.DrawMask(static_cast<int>(std::lround(penX)) + g->inkX, static_cast<int>(std::lround(penY)) + g->inkY,
                            g->ink, color, color, 0, 0);
        penX += static_cast<float>(g->advance);
    }
    widest = std::max(widest, penX - x);
    return {widest, penY - y + static_cast<float>(pixelSize)};
}

} // namespace eng
