#pragma once
// The pieces the ship and main-island templates are made of beside the sea map's own: sized labels,
// sprites, clicks on a window's methods and a clipped list, each named as the windows find them.
#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/world/WorldUi.h"

namespace Devozaz::seabuild {

using Node = eng::ui::Node;

inline eng::Ref<eng::ui::Label> LabelAt(Node parent, const std::string& name, float x, float y, int size = 20, int width = 0) {
    Node n = parent.Child(name);
    n.Pos(x, y).Label("", size).Outline();
    if (width > 0) n.Size(width, size + 10);
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

inline eng::Ref<eng::ui::Sprite> SpriteAt(Node parent, const std::string& name, float x, float y, int w, int h) {
    Node n = parent.Child(name);
    n.Pos(x, y).Sprite("").Size(w, h);
    return eng::Ref<eng::ui::Sprite>(n.Get<eng::ui::Sprite>());
}

using worldui::ButtonAt;
using worldui::Hidden;

// A window's method as a click, skipped once the window is gone.
template <class T>
eng::ui::Callback Call(T* target, void (T::*m)()) {
    return eng::ui::Callback([self = eng::Ref<T>(target), m] {
        if (T* t = self.Get()) (t->*m)();
    });
}

// A window's method taking the object clicked (a row, named by its index or id).
template <class T>
eng::ui::Callback CallWith(eng::GameObject* row, void (T::*m)(eng::GameObject*)) {
    return eng::ui::Callback([at = eng::Ref<eng::GameObject>(row), m] {
        if (T* t = T::instance(); t && at) (t->*m)(at.Get());
    });
}

// The scroll view of a list, clipped to w x h, and its grid of rows.
inline Node ListAt(Node parent, const std::string& name, float x, float y, int w, int h, int depth, float rowH,
                   eng::Ref<eng::ui::ScrollView>& view, bool vertical = true) {
    Node scroll = parent.Child(name);
    scroll.Pos(x, y).Panel(depth).Clip({0, 0}, {static_cast<float>(w), static_cast<float>(h)});
    auto* sv = scroll.Add<eng::ui::ScrollView>();
    sv->movement = vertical ? eng::ui::Movement::Vertical : eng::ui::Movement::Horizontal;
    view = eng::Ref<eng::ui::ScrollView>(sv);
    Node grid = scroll.Child("Grid");
    if (vertical) grid.Pos(0, static_cast<float>(h) / 2 - rowH / 2).Grid(static_cast<float>(w), rowH, 0, eng::ui::Arrangement::Vertical);
    else grid.Pos(-static_cast<float>(w) / 2 + rowH / 2, 0).Grid(rowH, static_cast<float>(h), 0, eng::ui::Arrangement::Horizontal);
    return grid;
}

} // namespace Devozaz::seabuild
