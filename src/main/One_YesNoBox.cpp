/*
 * Builds the two kinds of box and carries out their button presses. Build lays out a box under the
 * parent, binds its buttons and leaves it hidden for the host to fill and show. A press takes the
 * callback out, hides the box, informs the host and only then runs the callback.
 */
#include "src/main/One_YesNoBox.h"

#include "engine/ui/Button.h"
#include "src/main/GameUIMessageBox.h"

namespace Devozaz {
namespace {

// A box closed: hide it and let the host close when it was the last one shown.
void CloseBox(eng::Component& box) {
    // Hiding comes first, because BoxClosed would otherwise still count this box as shown.
    box.gameObject()->SetActive(false);
    if (GameUIMessageBox* host = GameUIMessageBox::instance()) host->BoxClosed();
}

void Bind(eng::GameObject* root, const char* path, eng::ui::Callback callback) {
    if (eng::GameObject* o = root->FindChild(path))
        if (auto* b = o->GetComponent<eng::ui::Button>()) b->onClick.Add(std::move(callback));
}

} // namespace

void One_YesNoBox::Answer(bool yes) {
    // Taken before the box closes: an answer that opens or answers boxes again cannot run it twice.
    CallBack run = std::move(callBack);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    callBack = nullptr;
    CloseBox(*this);
    // Uses the local copy: the box is free by now, and the callback may open a new one that reuses
    // it and sets callBack anew.
    if (run) run(yes);
}

One_YesNoBox* One_YesNoBox::Build(eng::ui::Node parent) {
    eng::ui::Node box = parent.Child(ObjectName);
    box.Sprite("box_back").Size(560, 320);
    box.Child("Title").Pos(0, 120).Label("", 24);
    box.Child("Text").Pos(0, 30).Label("", 22).Size(500, 160);
    box.Child("ButtonYes").Pos(-120, -110).Sprite("btn").Size(180, 64).Button().Child("Label").Label("Yes").Outline();
    box.Child("ButtonNo").Pos(120, -110).Sprite("btn").Size(180, 64).Button().Child("Label").Label("No").Outline();
    auto* component = box.Add<One_YesNoBox>();
    Bind(box.go(), "ButtonYes", eng::ui::Callback(component, &One_YesNoBox::ButtonYes));
    Bind(box.go(), "ButtonNo", eng::ui::Callback(component, &One_YesNoBox::ButtonNo));
    box.Active(false);
    return component;
}

void One_MessageBox::ButtonOK() {
    CallBack run = std::move(callBack);
    callBack = nullptr;
    // Same order as One_YesNoBox::Answer, for the same reasons.
    CloseBox(*this);
    if (run) run();
}

One_MessageBox* One_MessageBox::Build(eng::ui::Node parent) {
    eng::ui::Node box = parent.Child(ObjectName);
    box.Sprite("box_back").Size(560, 320);
    box.Child("Text").Pos(0, 40).Label("", 22).Size(500, 180);
    box.Child("ButtonOK").Pos(0, -110).Sprite("btn").Size(180, 64).Button().Child("Label").Label("OK").Outline();
    auto* component = box.Add<One_MessageBox>();
    Bind(box.go(), "ButtonOK", eng::ui::Callback(component, &One_MessageBox::ButtonOK));
    box.Active(false);
    return component;
}

} // namespace Devozaz
