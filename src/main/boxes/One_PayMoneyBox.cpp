/*
 * Shows a text with a price and passes the player's yes or no to a callback. Show compares the
 * price with the held amount just once, to choose a colour, so the colour does not follow later
 * changes. Both buttons end in Answer, which runs the callback and then hides the box.
 */
#include "src/main/boxes/One_PayMoneyBox.h"

#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/main/boxes/BoxParts.h"

namespace Devozaz {

void One_PayMoneyBox::Show(const std::string& title, const std::string& str, ResType resType, int32_t pay, CallBack cb) {
    boxes::TakeDepth(panel.Get());
    boxes::SetText(label, str);
    boxes::SetText(titleLabel, title);
    boxes::SetSprite(paySprite, DevozazTools::GetResString(resType));
    // No closing tag: the amount is the label's last run.
    boxes::SetText(payLabel, (DevozazTools::GetRes(resType) >= pay ? "[00FF00]" : "[FF0000]") + std::to_string(pay));
    callBack = std::move(cb);
    gameObject()->SetActive(true);
    DevozazToolsUi::PlayAnimator_Scale(gameObject());
}

void One_PayMoneyBox::Answer(bool value) {
    if (callBack) {
        // Taken out of the member first, so a repeated click finds no callback and only hides the
        // box.
        CallBack run = std::move(callBack);
        callBack = nullptr;
        run(value);
    }
    boxes::Hide(*this);
}

One_PayMoneyBox* One_PayMoneyBox::Build(eng::ui::Node parent) {
    eng::ui::Node box = boxes::BoxRoot(parent, "One_PayMoneyBox", 560, 360);
    auto* c = box.Add<One_PayMoneyBox>();
    c->panel = eng::Ref<eng::ui::Panel>(box.Get<eng::ui::Panel>());
    c->titleLabel = boxes::AddLabel(box, "Title", 0, 140, 24);
    c->label = boxes::AddLabel(box, "Text", 0, 50, 22, 500, 120);
    eng::ui::Node pay = box.Child("Pay");
    // Built without an image; Show sets the sprite of the currency asked for.
    pay.Pos(-40, -40).Sprite("").Size(40, 40);
    c->paySprite = eng::Ref<eng::ui::Sprite>(pay.Get<eng::ui::Sprite>());
    c->payLabel = boxes::AddLabel(box, "PayNum", 30, -40, 22);
    boxes::AddButton(box, "ButtonYes", "Yes", -120, -130, eng::ui::Callback(c, &One_PayMoneyBox::ButtonYes));
    boxes::AddButton(box, "ButtonNo", "No", 120, -130, eng::ui::Callback(c, &One_PayMoneyBox::ButtonNo));
    return c;
}

} // namespace Devozaz
