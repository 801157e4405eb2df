#pragma once
// The small parts the guild windows' layouts are built from: an outlined label, a captioned button
// on the common button sprite, a click that calls a method while its object lives, and the frame
// of a dialog.
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"

namespace Devozaz::guildui {

// An empty outlined label of font size size; one line high and width wide when width is given.
inline eng::Ref<eng::ui::Label> LabelAt(eng::ui::Node parent, const char* name, float x, float y, int size = 20, int width = 0) {
    eng::ui::Node n = parent.Child(name);
    n.Pos(x, y).Label("", size).Outline();
    if (width > 0) n.Size(width, size + 10);
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

// A button width wide with its caption in a "Label" child.
inline eng::ui::Node ButtonAt(eng::ui::Node parent, const std::string& name, float x, float y, const std::string& text,
                              eng::ui::Callback click, int width = 150) {
    eng::ui::Node b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(width, 52).Button(std::move(click));
    b.Child("Label").Label(text, 20).Size(width - 10, 36).Outline();
    return b;
}

// Calls m on target while target lives.
template <class T>
eng::ui::Callback Call(T* target, void (T::*m)()) {
    return eng::ui::Callback([self = eng::Ref<T>(target), m] {
        if (T* t = self.Get()) (t->*m)();
    });
}

// Makes d the dialog of component T: a full-screen touch blocker at depth holding the component,
// and its box (child boxName of d, stored in the component's box and backed by a w by h popup
// picture). Returns the component and the box.
template <class T>
std::pair<T*, eng::ui::Node> MeetDialog(eng::ui::Node d, int depth, eng::Ref<eng::GameObject> T::*box, const char* boxName,
                                        int w, int h) {
    d.Panel(depth).Widget(1280, 720).Touchable();
    T* part = d.Add<T>();
    eng::ui::Node ui = d.Child(boxName);
    part->*box = ui.ref();
    ui.Child("Back").Sprite("popup_back").Size(w, h);
    return {part, ui};
}

} // namespace Devozaz::guildui
