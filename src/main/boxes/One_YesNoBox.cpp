/*
 * Shows the two simple dialogs and passes their button presses on. Show stores the callback, fills
 * the labels and activates the box; a button handler empties the stored callback before running
 * it. Build creates the object with its widgets and binds the buttons to the returned component.
 */
#include "src/main/boxes/One_YesNoBox.h"

#include "src/app/DevozazToolsUi.h"
#include "src/main/boxes/BoxParts.h"

namespace Devozaz {

void One_YesNoBox::Show(const std::string& title, const std::string& str, CallBack cb) {
    boxes::TakeDepth(panel.Get());
    boxes::SetText(label, str);
    boxes::SetText(titleLabel, title);
    // Replaces a callback still waiting from an earlier showing, which then gets no answer.
    callBack = std::move(cb);
    gameObject()->SetActive(true);
    DevozazToolsUi::PlayAnimator_Scale(gameObject());
}

void One_YesNoBox::Answer(bool value) {
    boxes::Hide(*this);
    if (!callBack) return;
    CallBack run = std::move(callBack);
    // A moved-from std::function is in an unspecified state, so this explicit null is what makes a
    // second press answer nothing.
    callBack = nullptr;
    run(value);
}

One_YesNoBox* One_YesNoBox::Build(eng::ui::Node parent) {
    eng::ui::Node box = boxes::BoxRoot(parent, "One_YesNoBox", 560, 320);
    auto* c = box.Add<One_YesNoBox>();
    c->panel = eng::Ref<eng::ui::Panel>(box.Get<eng::ui::Panel>());
    c->titleLabel = boxes::AddLabel(box, "Title", 0, 120, 24);
    c->label = boxes::AddLabel(box, "Text", 0, 30, 22, 500, 160);
    boxes::AddButton(box, "ButtonYes", "Yes", -120, -110, eng::ui::Callback(c, &One_YesNoBox::ButtonYes));
    boxes::AddButton(box, "ButtonNo", "No", 120, -110, eng::ui::Callback(c, &One_YesNoBox::ButtonNo));
    return c;
}

void One_MessageBox::Show(const std::string& str, CallBack cb) {
    callBack = std::move(cb);
    boxes::TakeDepth(panel.Get());
    boxes::SetText(label, str);
    gameObject()->SetActive(true);
    DevozazToolsUi::PlayAnimator_Scale(gameObject());
}

void One_MessageBox::ButtonOK() {
    if (callBack) {
        CallBack run = std::move(callBack);
        callBack = nullptr;
        run();
    }
    // Stands outside the test so that a box shown without a callback still closes on OK.
    boxes::Hide(*this);
}

One_MessageBox* One_MessageBox::Build(eng::ui::Node parent) {
    eng::ui::Node box = boxes::BoxRoot(parent, "One_MessageBox", 560, 320);
    auto* c = box.Add<One_MessageBox>();
    c->panel = eng::Ref<eng::ui::Panel>(box.Get<eng::ui::Panel>());
    c->label = boxes::AddLabel(box, "Text", 0, 40, 22, 500, 180);
    boxes::AddButton(box, "ButtonOK", "OK", 0, -110, eng::ui::Callback(c, &One_MessageBox::ButtonOK));
    return c;
}

} // namespace Devozaz
