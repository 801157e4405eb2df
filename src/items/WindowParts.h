#pragma once
// The small parts the item windows are built from: a text label sized to its line, a captioned
// button on the common button sprite, the reading of a row of tab toggles, the copy of a cell
// template, a window's masked root, a popup's dimmed root, and the back picture that comes with a
// window's bundle.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Fwd.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace Devozaz::itemui {

// An empty outlined label of font size size, one line high and width wide.
inline eng::Ref<eng::ui::Label> Text(eng::ui::Node parent, const char* name, float x, float y, int size, int width) {
    eng::ui::Node n = parent.Child(name);
    n.Pos(x, y).Label("", size).Outline().Size(width, size + 8);
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

// A button width wide with its caption in a "Label" child.
inline eng::ui::Node Button(eng::ui::Node parent, const std::string& name, float x, float y, int width, const std::string& text,
                            eng::ui::Callback click) {
    eng::ui::Node b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(width, 56).Button(std::move(click));
    b.Child("Label").Label(text, 20).Outline();
    return b;
}

// Whether toggle i of a tab row is on.
inline bool On(const std::vector<eng::Ref<eng::ui::Toggle>>& tabs, size_t i) {
    return i < tabs.size() && tabs[i] && tabs[i]->value();
}

// The first tab on; 0 when none is.
inline int32_t FirstOn(const std::vector<eng::Ref<eng::ui::Toggle>>& tabs) {
    for (size_t i = 0; i < tabs.size(); ++i)
        if (On(tabs, i)) return static_cast<int32_t>(i);
    return 0;
}

// Tab 0 chosen: its handler at once when it is already on, else tab 0 turned on (its change runs
// the handler); without a first tab, the handler at once.
template <class W>
void FirstTab(W& window, const std::vector<eng::Ref<eng::ui::Toggle>>& tabs, void (W::*handler)(bool)) {
    if (On(tabs, 0)) (window.*handler)(true);
    else if (!tabs.empty() && tabs[0]) tabs[0]->Set(true);
    else (window.*handler)(true);
}

// A copy of the template under parent, at its origin, unturned and at unit scale; null when the
// template is missing.
eng::Ref<eng::GameObject> CopyCell(const char* templateName, const eng::Ref<eng::GameObject>& parent);

// A window (or a panel over one) on n: its panel at depth over the whole screen, a mask that hides
// what lies behind and takes its touches, and its back of w x h, which it returns.
inline eng::ui::Node Masked(eng::ui::Node n, int depth, int w, int h) {
    n.Panel(depth).Widget(1280, 720);
    n.Child("Mask").Sprite("mask_black").Size(1280, 720).Touchable();
    eng::ui::Node back = n.Child("Back");
    back.Sprite("box_back").Size(w, h).Touchable();
    return back;
}

// A popup's root, hidden while it is built: its panel at depth over the whole screen, dimmed by a
// mask that takes the touches meant for what lies behind.
inline eng::ui::Node PopupRoot(eng::GameObject& root, int depth) {
    eng::ui::Node r(&root);
    r.Active(false);
    r.Panel(depth).Widget(1280, 720);
    r.Child("Mask").Sprite("mask_black").Size(1280, 720).Alpha(0.5f).Touchable();
    return r;
}

// Each texture shows the bundle's picture once the bundle is downloaded.
void LoadBack(std::vector<eng::Ref<eng::ui::Texture>> textures, const std::string& bundle);
// The texture's fade played again from its start.
void FadeIn(const eng::Ref<eng::ui::Texture>& texture);

} // namespace Devozaz::itemui
