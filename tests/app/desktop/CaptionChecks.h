#pragma once
// A painted window read as a person finds their way in it: every button it shows carries ink of its
// caption's colour inside its own rectangle, its label's colour where it has a label, the sprite
// faces' caption ink where its face gives it a glyph and a caption. A blank box says nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteTheme.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

namespace Devozaz::test {

// The label a button shows its caption on: its own object's or a child's, shown with text.
inline const eng::ui::Label* CaptionLabel(const eng::GameObject* button) {
    auto shows = [](const eng::GameObject* g) -> const eng::ui::Label* {
        const auto* l = g->GetComponent<eng::ui::Label>();
        return l && g->activeInHierarchy() && l->enabled() && !l->PlainText().empty() ? l : nullptr;
    };
    if (const auto* l = shows(button)) return l;
    for (int i = 0; i < button->ChildCount(); ++i)
        if (const auto* l = shows(button->GetChild(i))) return l;
    return nullptr;
}

// Pixels of the rectangle within a few steps of the colour on each channel.
inline int InkOf(const eng::Canvas& frame, eng::PixelRect r, eng::Color c) {
    const eng::Rgba want = eng::Rgba::From({c.r, c.g, c.b, 1});
    return eng::sdl::test::CountWhere(frame, r, [&](eng::Rgba p) {
        return std::abs(p.r - want.r) <= 12 && std::abs(p.g - want.g) <= 12 && std::abs(p.b - want.b) <= 12;
    });
}

// The depth of the panel an object is drawn in.
inline int PanelDepthOf(const eng::GameObject* o) {
    for (; o; o = o->parent())
        if (const auto* p = o->GetComponent<eng::ui::Panel>()) return p->depth();
    return 0;
}

// A shown sprite of a panel drawn over the object's one stands over the point (a sub-menu's back).
inline bool UnderAHigherPanel(const eng::GameObject* o, eng::Vec3 point) {
    const int depth = PanelDepthOf(o);
    for (eng::GameObject* root : eng::World::Current().RootObjects())
        for (eng::ui::Sprite* s : root->GetComponentsInChildren<eng::ui::Sprite>(false)) {
            if (!s->isVisible() || s->spriteName().empty() || PanelDepthOf(s->gameObject()) <= depth) continue;
            const eng::Rect r = s->worldRect();
            if (point.x >= r.x && point.x <= r.x + r.width && point.y >= r.y && point.y <= r.y + r.height) return true;
        }
    return false;
}

// Every shown button of the window with a picture, on the screen and not covered by another
// window, has ink of its caption's colour in its rectangle.
inline void ExpectButtonsShowTheirCaptions(eng::GameObject* window, const eng::Canvas& frame) {
    namespace paint = eng::sdl::test;
    const eng::PixelRect screen{0, 0, frame.width(), frame.height()};
    int checked = 0;
    for (eng::ui::Button* b : window->GetComponentsInChildren<eng::ui::Button>(false)) {
        eng::GameObject* o = b->gameObject();
        const auto* sprite = o->GetComponent<eng::ui::Sprite>();
        if (!b->enabled() || !o->activeInHierarchy() || !sprite || !sprite->isVisible() || sprite->spriteName().empty()) continue;
        const eng::PixelRect box = paint::BoxOf(o).Intersect(screen);
        if (box.width < 8 || box.height < 8) continue;
        // Under a popup or a sub-menu a button cannot be seen: the hit test finds something else
        // at its middle.
        eng::GameObject* top = eng::ui::EventSystem::Raycast(eng::ui::EventSystem::ScreenPointOf(*o));
        bool covered = true;
        for (eng::GameObject* g = top; g; g = g->parent())
            if (g == o) covered = false;
        const eng::Rect wr = o->GetComponent<eng::ui::Widget>()->worldRect();
        if (covered || UnderAHigherPanel(o, {wr.x + wr.width / 2, wr.y + wr.height / 2, 0})) continue;
        const eng::ui::Label* label = CaptionLabel(o);
        const eng::Color ink = label ? label->color() : eng::SpriteTheme::CaptionInk();
        ++checked;
        EXPECT_GT(InkOf(frame, box, ink), 6) << paint::PathOf(o) << " (" << sprite->spriteName() << ") shows no caption"
                                              << (label ? " in its label's colour" : " or glyph");
    }
    EXPECT_GT(checked, 0) << "no button of the window was checked";
}

} // namespace Devozaz::test
