#pragma once
// The pieces the arena folder's window templates share: an outlined label and a captioned button.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"

namespace Devozaz::arena_build {

inline eng::Ref<eng::ui::Label> LabelAt(eng::ui::Node parent, const char* name, float x, float y, const std::string& text,
                                        int size = 22, int width = 220) {
    eng::ui::Node n = parent.Child(name);
    n.Pos(x, y).Label(text, size).Size(width, size + 10).Outline();
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

template <class F>
eng::ui::Node TextButton(eng::ui::Node parent, const char* name, float x, float y, const char* text, F click, int w = 140) {
    eng::ui::Node b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(w, 52).Button(eng::ui::Callback(click));
    b.Child("Label").Label(text, 20).Size(w - 10, 36).Outline();
    return b;
}

// A hero head or an item cell that carries children of its own (marks, counts, stars): its
// frame and icon are made first and bound, so that the cell does not build its parts over the
// children; the row beside it shows the name and level.
inline One_Head* HeadCell(eng::ui::Node n) {
    auto* quality = n.Child("Quality").Sprite("ikuang").Size(100, 100).Depth(5).Get<eng::ui::Sprite>();
    auto* icon = n.Child("Icon").Sprite("").Size(90, 90).Depth(25).Get<eng::ui::Sprite>();
    auto* head = n.Add<One_Head>();
    head->quality = eng::Ref<eng::ui::Sprite>(quality);
    head->icon = eng::Ref<eng::ui::Sprite>(icon);
    return head;
}

inline One_Item* ItemCell(eng::ui::Node n) {
    auto* quality = n.Child("Quality").Sprite("ikuang").Size(100, 100).Depth(5).Get<eng::ui::Sprite>();
    auto* icon = n.Child("Icon").Sprite("").Size(90, 90).Depth(25).Get<eng::ui::Sprite>();
    auto* item = n.Add<One_Item>();
    item->quality = eng::Ref<eng::ui::Sprite>(quality);
    item->icon = eng::Ref<eng::ui::Sprite>(icon);
    return item;
}

} // namespace Devozaz::arena_build
