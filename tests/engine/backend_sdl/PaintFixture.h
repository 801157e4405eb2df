#pragma once
// A 1280 x 720 screen (what the game renders at on a 1920 x 1080 display) with a fresh world,
// and readers of the painted frame: where a widget stands on it (through the event system's
// mapping, the one the hit test uses), how many of its pixels differ from the background, and
// where each label of a whole screen left its text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/UiDriver.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Canvas.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFaces.h"
#include "engine/ui/SpriteTheme.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Widget.h"
#include "tests/support/engine/ResetEngine.h"

namespace eng::sdl::test {

inline constexpr Rgba kBackground{0, 0, 0, 255};

// The widget's rectangle in frame pixels (top-left origin).
inline PixelRect BoxOf(const GameObject* o) {
    const auto* w = o->GetComponent<ui::Widget>();
    if (!w) return {};
    Rect r = w->worldRect();
    Vec2 lo = ui::EventSystem::WorldToScreen({r.x, r.y, 0});
    Vec2 hi = ui::EventSystem::WorldToScreen({r.x + r.width, r.y + r.height, 0});
    const float h = static_cast<float>(Screen::height());
    return PixelRect::Cover(lo.x, h - hi.y, hi.x - lo.x, hi.y - lo.y);
}
// A new root object with a panel, to build a window under.
inline ui::Node Root(const std::string& name, int panelDepth = 0) {
    ui::Node n(GameObject::Create(name).Get());
    n.Panel(panelDepth);
    return n;
}

// A plain box of one colour to paint something under or over: a texture of one white pixel,
// tinted (an unnamed sprite shows nothing).
inline ui::Node ColourBox(ui::Node n, int w, int h, Color c) {
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1, "white");
        t->SetPixel(0, 0, Color::White());
        t->Apply();
        return t;
    }();
    n.Texture(w, h).Color(c);
    n.Get<ui::Texture>()->SetMainTexture(white);
    return n;
}

inline bool Greenish(Rgba p) { return p.g > 120 && p.r < 90 && p.b < 90; }

inline PixelRect Grow(PixelRect r, int by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

inline int CountWhere(const Canvas& c, PixelRect r, const std::function<bool(Rgba)>& pred) {
    r = r.Intersect({0, 0, c.width(), c.height()});
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) n += pred(c.At(x, y)) ? 1 : 0;
    return n;
}
inline int Ink(const Canvas& c, PixelRect r) {
    return CountWhere(c, r, [](Rgba p) { return !(p == kBackground); });
}
// Ink anywhere outside every one of the rectangles.
inline int InkOutside(const Canvas& c, const std::vector<PixelRect>& boxes) {
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            bool inside = false;
            for (const PixelRect& b : boxes)
                inside = inside || (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height);
            if (!inside && !(c.At(x, y) == kBackground)) ++n;
        }
    return n;
}
inline Rgba Centre(const Canvas& c, PixelRect r) { return c.At(r.x + r.width / 2, r.y + r.height / 2); }

// The object's path from its root, as the tree dump and the UI driver spell it.
inline std::string PathOf(const GameObject* o) {
    std::string path = o->name();
    for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// What one label's painting left on a frame: the pixels that change when the label is left out,
// inside its box and anywhere farther than the margin from it.
struct LabelInk {
    std::string path;
    std::string text;
    PixelRect box;
    int inside = 0;
    int outside = 0;
    // Difference of luminance (0 to 1) between the label's ink and what lay under it, as its
    // strongest quarter of pixels shows it (glyph edges blend into the background by design).
    float contrast = 0;
    // Ink on the picture's outermost rows and columns: text cut by the edge.
    int atEdge = 0;
    // The smallest rectangle holding every pixel the label changed inside its box.
    PixelRect inkBounds;
};

// The rectangle grown to hold the pixel (x, y).
inline PixelRect Cover(PixelRect r, int x, int y) {
    if (r.empty()) return {x, y, 1, 1};
    const int x0 = std::min(r.x, x), y0 = std::min(r.y, y);
    return {x0, y0, std::max(r.x + r.width, x + 1) - x0, std::max(r.y + r.height, y + 1) - y0};
}

inline float LuminanceOf(Rgba p) { return Luminance(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f); }

// Every label that shows text on screen, under one object (null: the whole world; a screen
// with another in front of it is checked by the one in front), each painted once with and once
// without it, so whatever lies under a label does not matter. The margin leaves room for
// outlines, shadows and glyphs that overhang their cell by a pixel.
inline std::vector<LabelInk> PaintedLabels(GameObject* under = nullptr, int margin = 3) {
    const Canvas frame = CaptureFrame();
    const PixelRect screen{0, 0, frame.width(), frame.height()};
    std::vector<GameObject*> roots = under ? std::vector<GameObject*>{under} : World::Current().RootObjects();
    std::vector<LabelInk> out;
    for (GameObject* root : roots)
        for (ui::Label* label : root->GetComponentsInChildren<ui::Label>(false)) {
            if (!label->isVisible() || label->PlainText().find_first_not_of(" \n") == std::string::npos) continue;
            LabelInk ink{PathOf(label->gameObject()), label->PlainText(), BoxOf(label->gameObject()).Intersect(screen), 0, 0, 0, 0, {}};
            if (ink.box.empty()) continue;
            const int reach = margin + static_cast<int>(std::ceil(std::max(std::abs(label->effectDistance().x),
                                                                            std::abs(label->effectDistance().y))));
            const PixelRect near = Grow(ink.box, label->effectStyle() == ui::LabelEffect::None ? margin : reach);
            label->SetEnabled(false);
            const Canvas without = CaptureFrame();
            label->SetEnabled(true);
            std::vector<float> differences;
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x) {
                    if (frame.At(x, y) == without.At(x, y)) continue;
                    const auto in = [x, y](PixelRect r) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; };
                    if (in(ink.box)) {
                        ++ink.inside;
                        ink.inkBounds = Cover(ink.inkBounds, x, y);
                    } else if (!in(near)) {
                        ++ink.outside;
                    }
                    if (x == 0 || y == 0 || x == frame.width() - 1 || y == frame.height() - 1) ++ink.atEdge;
                    if (in(near)) differences.push_back(std::fabs(LuminanceOf(frame.At(x, y)) - LuminanceOf(without.At(x, y))));
                }
            if (!differences.empty()) {
                auto quarter = differences.begin() + static_cast<std::ptrdiff_t>(differences.size() * 3 / 4);
                std::nth_element(differences.begin(), quarter, differences.end());
                ink.contrast = *quarter;
            }
            out.push_back(std::move(ink));
        }
    return out;
}

// Each label's text lies in its box: some of it inside, none of it astray.
inline void ExpectTextInItsBox(const std::vector<LabelInk>& labels) {
    for (const LabelInk& l : labels) {
        EXPECT_GT(l.inside, 0) << l.path << " \"" << l.text << "\" left nothing in its box " << l.box.x << "," << l.box.y << " " << l.box.width << "x" << l.box.height;
        EXPECT_EQ(l.outside, 0) << l.path << " \"" << l.text << "\" drew outside its box";
    }
}

// Each label's ink stands out from what lies under it (a faded label is exempt: it is meant to
// be faint).
inline void ExpectInkContrasts(const std::vector<LabelInk>& labels, float atLeast = 0.25f) {
    for (const LabelInk& l : labels)
        EXPECT_GE(l.contrast, atLeast) << l.path << " \"" << l.text << "\" hardly shows on what lies under it";
}

// No sprite shows its name: naming every sprite that is not an icon otherwise leaves the frame as
// it was (icons show a letter of theirs on purpose, and a sprite of the faces table its face).
inline void ExpectNoSpriteNames(GameObject* under = nullptr) {
    const Canvas frame = CaptureFrame();
    std::vector<std::pair<ui::Sprite*, std::string>> renamed;
    std::vector<GameObject*> roots = under ? std::vector<GameObject*>{under} : World::Current().RootObjects();
    for (GameObject* root : roots)
        for (ui::Sprite* s : root->GetComponentsInChildren<ui::Sprite>(false))
            // A sprite of an atlas shows nothing under a name the atlas lacks, so it is not renamed.
            // A sprite the faces table names is painted by its face, which its name chooses.
            if (!s->spriteName().empty() && !s->atlas() && SpriteTheme::LookOf(*s, nullptr) != SpriteLook::Icon &&
                !SpriteFaces::Find(s->spriteName())) {
                renamed.emplace_back(s, s->spriteName());
                s->SetSpriteName("WWWWWWWWWWWWWWWW");
            }
    const Canvas other = CaptureFrame();
    for (auto& [s, name] : renamed) s->SetSpriteName(name);
    int differ = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) differ += frame.At(x, y) == other.At(x, y) ? 0 : 1;
    EXPECT_EQ(differ, 0) << "pixels that follow a sprite's name, among " << renamed.size() << " sprites";
}

// Every sprite, picture and button a person sees lies wholly inside the picture: a button half off
// the edge can still be pressed but reads as cut. A pixel of rounding is allowed. (Text is held to
// its ink, not its box: see LabelInk::atEdge.)
inline void ExpectOnThePicture(GameObject* under = nullptr) {
    const PixelRect picture{-1, -1, Screen::width() + 2, Screen::height() + 2};
    std::vector<GameObject*> roots = under ? std::vector<GameObject*>{under} : World::Current().RootObjects();
    for (GameObject* root : roots)
        for (ui::Widget* w : root->GetComponentsInChildren<ui::Widget>(false)) {
            if (!w->isVisible() || w->alpha() <= 0.01f || dynamic_cast<const ui::Label*>(w)) continue;
            const PixelRect box = BoxOf(w->gameObject());
            if (box.empty()) continue;
            const PixelRect seen = box.Intersect(picture);
            EXPECT_TRUE(!seen.empty() && seen.width == box.width && seen.height == box.height)
                << PathOf(w->gameObject()) << " lies off the picture (" << box.x << "," << box.y << " " << box.width << "x"
                << box.height << ")";
        }
}

// Text of two labels never lands on the same pixels (a tip over a percentage reads as neither).
inline void ExpectLabelsApart(const std::vector<LabelInk>& labels) {
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_TRUE(labels[i].inkBounds.Intersect(labels[j].inkBounds).empty())
                << labels[i].path << " \"" << labels[i].text << "\" and " << labels[j].path << " \"" << labels[j].text
                << "\" overlap";
}

// A whole screen as a person reads it (under one object, or the whole world): each label's text in
// its box, standing out from what lies under it and apart from the others, nothing cut by the
// picture's edges, every sprite and button wholly on the picture, no sprite showing its name. text: whether
// the screen shows any. With DEVOZAZ_SCREENS set to a folder, the frame is written there as a PNG.
inline void ExpectScreenReads(const std::string& screen, GameObject* under = nullptr, bool text = true) {
    SCOPED_TRACE(screen);
    const Canvas frame = CaptureFrame();
    if (const char* folder = std::getenv("DEVOZAZ_SCREENS"); folder && *folder)
        SavePng(frame, std::filesystem::path(folder) /
                           (screen + "-" + std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + ".png"));
    const std::vector<LabelInk> labels = PaintedLabels(under);
    EXPECT_EQ(!labels.empty(), text) << "shows no text";
    ExpectTextInItsBox(labels);
    ExpectInkContrasts(labels);
    ExpectLabelsApart(labels);
    ExpectNoSpriteNames(under);
    ExpectOnThePicture(under);
    for (const LabelInk& l : labels) EXPECT_EQ(l.atEdge, 0) << l.path << " \"" << l.text << "\" is cut by the edge";
}

// The label at a path among those painted; null when it showed nothing.
inline const LabelInk* FindLabel(const std::vector<LabelInk>& labels, const std::string& path) {
    for (const LabelInk& l : labels)
        if (l.path == path) return &l;
    return nullptr;
}

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetEngine();
        Device::SetResolution(1280, 720, true);
    }
    void TearDown() override { testsupport::ResetEngine(); }

    UiDriver driver;
};

} // namespace eng::sdl::test
