#pragma once
// The pieces the arena folder's window templates share: an outlined label and a captioned button.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"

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

} // namespace Devozaz::arena_build
