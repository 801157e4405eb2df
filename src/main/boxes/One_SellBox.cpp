/*
 * Two boxes that choose a count with a slider and share their layout and arithmetic. Moving the
 * slider runs the box's SetValue, which derives realNum from the position; the - and + buttons
 * only move the slider and rely on the same path. Show must set maxNum and radio from the stack
 * size before the slider is used. One_SellBox sends the sale and waits for the reply, whereas
 * One_UseBox passes the caller's handler on and closes at once.
 */
#include "src/main/boxes/One_SellBox.h"

#include "engine/ui/ProgressBar.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/UIManager.h"
#include "src/data/ItemData.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/BoxParts.h"
#include "src/net/MessageControl.h"

namespace Devozaz {
namespace {

// The slider layout of both boxes: name, count, slider between - and +, yes and no.
template <class Box>
eng::ui::Node BuildSlider(eng::ui::Node parent, const char* name, int h) {
    eng::ui::Node box = boxes::BoxRoot(parent, name, 600, h);
    auto* c = box.Add<Box>();
    c->panel = eng::Ref<eng::ui::Panel>(box.Get<eng::ui::Panel>());
    // Name and buttons are placed from the box height: a height of 400 puts them at 150 and -150,
    // one of 360 at 130 and -130.
    c->nameLabel = boxes::AddLabel(box, "Name", 0, h / 2 - 50, 24);
    c->numLabel = boxes::AddLabel(box, "Num", 0, 50, 22);
    eng::ui::Node bar = box.Child("Slider");
    bar.Pos(0, 0).Sprite("slider_back").Size(360, 24);
    bar.Child("Foreground").Sprite("slider_fill").Size(360, 24);
    bar.Slider(1.0f);
    c->slider = eng::Ref<eng::ui::Slider>(bar.Get<eng::ui::Slider>());
    // This handler is what keeps realNum and the labels in step with the slider.
    c->slider->onChange.Add(eng::ui::Callback(c, &Box::SetValue));
    boxes::AddButton(box, "ButtonDelete", "-", -230, 0, eng::ui::Callback(c, &Box::ButtonDelete), 64);
    boxes::AddButton(box, "ButtonAdd", "+", 230, 0, eng::ui::Callback(c, &Box::ButtonAdd), 64);
    boxes::AddButton(box, "ButtonYes", "Yes", -120, -h / 2 + 50, eng::ui::Callback(c, &Box::ButtonYes));
    boxes::AddButton(box, "ButtonNo", "No", 120, -h / 2 + 50, eng::ui::Callback(c, &Box::ButtonNo));
    return box;
}

void StepSlider(const eng::Ref<eng::ui::Slider>& slider, float by) {
    if (!slider) return;
    const float v = slider->value();
    // At either end a further step outward is ignored. The test looks at the position before the
    // step, not at the one it leads to.
    if ((by > 0 && v < 1.0f) || (by < 0 && v > 0.0f)) slider->SetValue(v + by);
}

} // namespace

// With five items maxNum is 4, so positions 0, 0.5 and 1 give 1, 3 and 5. The cast cuts off the
// fraction, and the extra 0.00001 keeps a product that rounds just below a whole number from
// losing one.
int32_t SliderCount(float maxNum, float value) { return static_cast<int32_t>(maxNum * value + 1.00001f); }

// Five items give 0.25, so four steps lead from 1 to 5. The test for one item also avoids dividing
// by zero.
float SliderStep(int32_t num) { return num > 1 ? 1.0f / static_cast<float>(num - 1) : 1.0f; }

// ---- sell

void One_SellBox::Show(std::shared_ptr<ItemData> it, int32_t num, CallBack cb) {
    gameObject()->SetActive(true);
    item = std::move(it);
    // A reopened box must accept a yes, even if an earlier sale was never answered.
    waiting = false;
    realNum = num;
    maxNum = static_cast<float>(num - 1);
    radio = SliderStep(num);
    boxes::TakeDepth(panel.Get());
    const int32_t unit = item ? item->price : 0;
    boxes::SetText(nameLabel, item ? item->name : std::string());
    if (slider && item && item->num > 0) slider->SetValue(static_cast<float>(num) / static_cast<float>(item->num), false);
    boxes::SetText(numLabel, std::to_string(realNum));
    boxes::SetText(curPrice, std::to_string(unit));
    boxes::SetText(allPrice, std::to_string(num * unit));
    callBack = std::move(cb);
    DevozazToolsUi::PlayAnimator_Position_UpDown(gameObject());
}

void One_SellBox::SetValue() {
    if (!slider) return;
    // With five items at price 30, a slider at 0.5 gives a count of 3 and a total of 90.
    realNum = SliderCount(maxNum, slider->value());
    boxes::SetText(numLabel, std::to_string(realNum));
    boxes::SetText(allPrice, std::to_string(realNum * (item ? item->price : 0)));
}

void One_SellBox::ButtonAdd() { StepSlider(slider, radio); }
void One_SellBox::ButtonDelete() { StepSlider(slider, -radio); }

void One_SellBox::ButtonYes() {
    // One sale at a time: its reply closes the box.
    if (waiting || !item) return;
    MessageControl* control = MessageControl::instance();
    // Leaving before waiting is set keeps the yes button usable for a later try.
    if (!control) return;
    // Set before the call, so that a reply handled during SellItem itself would not have its reset
    // overwritten.
    waiting = true;
    control->SellItem(item->id, static_cast<int16_t>(realNum), eng::Handler(this, &One_SellBox::CallBack_RefreshRes),
                      eng::Handler(this, &One_SellBox::SaleRefused));
}

void One_SellBox::SaleRefused(const eng::Objs&) { waiting = false; }

void One_SellBox::CallBack_RefreshRes(const eng::Objs&) {
    waiting = false;
    // The local stack is reduced before Answer, so the callback already sees the item after the
    // sale. The resource refresh event follows last, when the box is hidden.
    DevozazTools::DeleteItemNumByItemBase(item, realNum);
    Answer(true);
    if (UIManager* ui = UIManager::instance()) ui->DoEvent(UIManager::MessageInfo::UpdateRes);
}

void One_SellBox::ButtonNo() {
    waiting = false;
    Answer(false);
}

void One_SellBox::Answer(bool value) {
    if (callBack) {
        CallBack run = std::move(callBack);
        callBack = nullptr;
        // The item goes along with either answer, and it can be null if Show was given none.
        run(value, item);
    }
    boxes::Hide(*this);
}

One_SellBox* One_SellBox::Build(eng::ui::Node parent) {
    eng::ui::Node box = BuildSlider<One_SellBox>(parent, "One_SellBox", 400);
    auto* c = box.Get<One_SellBox>();
    // The price labels are added here because BuildSlider holds only what both boxes have in
    // common.
    c->curPrice = boxes::AddLabel(box, "CurPrice", -120, -60, 20);
    c->allPrice = boxes::AddLabel(box, "AllPrice", 120, -60, 20);
    return c;
}

// ---- use

void One_UseBox::Show(std::shared_ptr<ItemData> it, int32_t num, eng::Handler cb) {
    gameObject()->SetActive(true);
    item = std::move(it);
    realNum = num;
    maxNum = static_cast<float>(num - 1);
    radio = SliderStep(num);
    boxes::TakeDepth(panel.Get());
    boxes::SetText(nameLabel, item ? item->name : std::string());
    // The slider starts at its far end, which stands for the whole stack: for num 5, 4 * 1 + 1 is
    // 5, matching the realNum set above.
    if (slider) slider->SetValue(1.0f, false);
    boxes::SetText(numLabel, std::to_string(realNum));
    callBack = std::move(cb);
    DevozazToolsUi::PlayAnimator_Position_UpDown(gameObject());
}

void One_UseBox::SetValue() {
    if (!slider) return;
    realNum = SliderCount(maxNum, slider->value());
    boxes::SetText(numLabel, std::to_string(realNum));
}

void One_UseBox::ButtonAdd() { StepSlider(slider, radio); }
void One_UseBox::ButtonDelete() { StepSlider(slider, -radio); }

void One_UseBox::ButtonYes() {
    // The caller's handler goes to UseItem, and the box closes without waiting for a result.
    // Without an item nothing is used and the handler is just dropped.
    if (item) ItemControl::UseItem(item->id, 0, static_cast<int16_t>(realNum), callBack);
    callBack = {};
    boxes::Hide(*this);
}

void One_UseBox::ButtonNo() {
    // Declining releases the handler without running it, so the caller is not told.
    callBack = {};
    boxes::Hide(*this);
}

One_UseBox* One_UseBox::Build(eng::ui::Node parent) { return BuildSlider<One_UseBox>(parent, "One_UseBox", 360).Get<One_UseBox>(); }

} // namespace Devozaz
