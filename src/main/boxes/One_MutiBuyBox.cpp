/*
 * Two counter boxes driven by one set of templates, which need both classes to use the same names
 * for their fields and handlers. Buttons go through Step and typed text through OnSubmitNum; both
 * change inputNum and then call the box's SetNum, which clamps it and rewrites the input. Show
 * sets maxNum before the first SetNum, since the clamp reads it. The buying box also keeps a unit
 * price and a total. Both hand the final count to the callback given to Show.
 */
#include "src/main/boxes/One_MutiBuyBox.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/main/cells/One_Item.h"
#include "src/main/boxes/BoxParts.h"
#include "src/net/NetData.h"
#include "src/shop/OAData.h"

namespace Devozaz {
namespace {

constexpr int32_t NoLimitMax = 99;
constexpr int32_t TextCanBuy = -41304;
constexpr int32_t TextHas = -41313;

// The count held to 1..maxNum and written back into the input without raising its change.
template <class Box>
void ClampCount(Box& c) {
    // With maxNum 20, a count of 25 becomes 20 and a count of -5 becomes 1.
    c.inputNum = c.inputNum < 1 ? 1 : std::min(c.maxNum, c.inputNum);
    if (c.numInput) c.numInput->SetValue(std::to_string(c.inputNum), false);
}

// A counter button: the count moved by its step, then shown again by the box.
template <class Box>
void StepCount(Box& c, int32_t by) {
    // The sum may leave the range for a moment; SetNum brings it back. With a limit of 20, +10
    // from 15 gives 25 and then 20, and -10 from 5 gives -5 and then 1.
    c.inputNum += by;
    c.SetNum();
}

// A typed count taken as the new count, unless it is the one shown.
template <class Box>
void SubmitCount(Box& c) {
    // A missing input reads as 0, the same as text that is not a number.
    const int32_t typed = c.numInput ? TypedCount(c.numInput->value()) : 0;
    if (typed == c.inputNum) return;
    c.inputNum = typed;
    c.SetNum();
}

// The counter's controls, shared by the two boxes' layouts.
template <class Box>
void BuildCounter(eng::ui::Node box, Box* c) {
    eng::ui::Node input = box.Child("NumInput");
    input.Pos(0, -40).Sprite("input").Size(160, 48).Input("1");
    c->numInput = eng::Ref<eng::ui::InputField>(input.Get<eng::ui::InputField>());
    // The field itself checks nothing typed into it. TypedCount and ClampCount turn the text into
    // a usable count on submit.
    c->numInput->validation = eng::ui::InputValidation::None;
    auto button = [&box](const char* name, const char* text, float x, float y) {
        // The buttons get an empty callback here, because BindCounter attaches the real handlers
        // later. Passing one here too would make a click act twice.
        eng::ui::Node b = boxes::AddButton(box, name, text, x, y, {}, 80);
        return eng::Ref<eng::ui::Button>(b.Get<eng::ui::Button>());
    };
    c->subTenButton = button("SubTen", "-10", -220, -40);
    c->subOneButton = button("SubOne", "-1", -130, -40);
    c->addOneButton = button("AddOne", "+1", 130, -40);
    c->addTenButton = button("AddTen", "+10", 220, -40);
    c->buyButton = eng::Ref<eng::ui::Button>(boxes::AddButton(box, "ButtonBuy", "Buy", -120, -150, {}).template Get<eng::ui::Button>());
    c->closeButton = eng::Ref<eng::ui::Button>(boxes::AddButton(box, "ButtonClose", "Close", 120, -150, {}).template Get<eng::ui::Button>());
    c->canBuyCount = boxes::AddLabel(box, "CanBuy", 0, 40, 20);
}

// Attaches the counter's handlers (the boxes do it on their first frame).
template <class Box>
void BindCounter(Box* c) {
    // A button that was not built is skipped. Nothing here removes earlier handlers, so this must
    // run once for each box.
    auto bind = [](const eng::Ref<eng::ui::Button>& b, eng::ui::Callback cb) {
        if (b) b->onClick.Add(std::move(cb));
    };
    bind(c->subOneButton, eng::ui::Callback(c, &Box::OnSubOne));
    bind(c->addOneButton, eng::ui::Callback(c, &Box::OnAddOne));
    bind(c->subTenButton, eng::ui::Callback(c, &Box::OnSubTen));
    bind(c->addTenButton, eng::ui::Callback(c, &Box::OnAddTen));
    bind(c->buyButton, eng::ui::Callback(c, &Box::OnBuyBtn));
    bind(c->closeButton, eng::ui::Callback(c, &Box::OnCloseBtn));
    // Typed text is taken on submit only; while the player is still typing, inputNum keeps its old
    // value.
    if (c->numInput) c->numInput->onSubmit.Add(eng::ui::Callback(c, &Box::OnSubmitNum));
}

} // namespace

// " 12 " gives 12. "abc" gives 0, which ClampCount then raises to 1.
int32_t TypedCount(const std::string& text) { return eng::ParseInt(eng::Trim(text)).value_or(0); }

// ---- multi-buy

void One_MutiBuyBox::Start() { BindCounter(this); }

// Common body of both Show overloads, which differ only in where the price icon comes from.
void One_MutiBuyBox::Fill(const std::shared_ptr<ItemData>& goods, int32_t limitNum, const std::string& icon,
                          int32_t unitPrice, CallBack cb) {
    gameObject()->SetActive(true);
    // A limit of 5 gives a maximum of 5, while -1 gives 99.
    maxNum = limitNum >= 1 ? limitNum : NoLimitMax;
    if (itemShow) itemShow->InitFromItemData(goods);
    inputNum = 1;
    // price still holds the value of the previous Show here, so the total written by this call is
    // provisional. It is written again below, once the new price is stored.
    SetNum();
    boxes::SetSprite(iconSprite, icon);
    std::shared_ptr<ItemData> owned;
    // The owned stack is found by the rid it shares with the goods. With no player, no goods or no
    // such stack, owned stays null and the label shows 0.
    if (PlayerData* player = NetData::playerData.get(); player && goods) owned = player->GetItemByRid(goods->rid);
    price = unitPrice;
    callBack = std::move(cb);
    if (canBuyCount) {
        // A negative limit stands for no limit, so there is no number worth showing and the label
        // is hidden.
        canBuyCount->gameObject()->SetActive(limitNum >= 0);
        canBuyCount->SetText(DevozazTools::GetLanguage(TextCanBuy, FormatArgs(limitNum)));
    }
    boxes::SetText(hasCount, DevozazTools::GetLanguage(TextHas, FormatArgs(owned ? owned->num : 0)));
    boxes::SetText(allPrice, std::to_string(price * inputNum));
    DevozazToolsUi::PlayAnimator_Position_UpDown(gameObject());
}

void One_MutiBuyBox::Show(std::shared_ptr<ItemData> goods, int32_t limitNum, ResType resType, int32_t unitPrice,
                          CallBack cb) {
    Fill(goods, limitNum, DevozazTools::GetResString(resType), unitPrice, std::move(cb));
}

void One_MutiBuyBox::Show(std::shared_ptr<ItemData> goods, int32_t limitNum, std::shared_ptr<ItemData> cost,
                          int32_t unitPrice, CallBack cb) {
    // cost supplies only the icon; the amount comes from unitPrice. Without a cost item the icon
    // name is empty.
    Fill(goods, limitNum, cost ? cost->icon : std::string(), unitPrice, std::move(cb));
}

void One_MutiBuyBox::SetNum() {
    // Clamping comes first because the total is computed from the clamped count: at price 30 with
    // a limit of 20, typing 25 shows 20 and a total of 600.
    ClampCount(*this);
    boxes::SetText(allPrice, std::to_string(inputNum * price));
}

void One_MutiBuyBox::Step(int32_t by) { StepCount(*this, by); }

void One_MutiBuyBox::OnSubmitNum() { SubmitCount(*this); }

void One_MutiBuyBox::Answer(bool value) {
    // Hiding before the callback runs lets the callback call Show on this same box again without
    // the new display being hidden or its new callback being cleared.
    boxes::Hide(*this);
    if (!callBack) return;
    CallBack run = std::move(callBack);
    callBack = nullptr;
    // The count is passed on a close as well, so the callback must look at value before using it.
    run(value, inputNum);
}

void One_MutiBuyBox::OnBuyBtn() { Answer(true); }
void One_MutiBuyBox::OnCloseBtn() { Answer(false); }

One_MutiBuyBox* One_MutiBuyBox::Build(eng::ui::Node parent) {
    eng::ui::Node box = boxes::BoxRoot(parent, "One_MutiBuyBox", 600, 420);
    // Above every other box of the host: its depth is its own, not taken from the host.
    box.Get<eng::ui::Panel>()->SetDepth(150);
    box.Get<eng::ui::Panel>()->SetStartingRenderQueue(15000);
    auto* c = box.Add<One_MutiBuyBox>();
    eng::ui::Node cell = box.Child("Item");
    // This cell is only a sized place for the One_Item added to it; Fill gives that component the
    // goods.
    cell.Pos(-200, 140).Widget(96, 96);
    c->itemShow = eng::Ref<One_Item>(cell.Add<One_Item>());
    BuildCounter(box, c);
    c->hasCount = boxes::AddLabel(box, "HasCount", 60, 150, 20);
    c->curNum = boxes::AddLabel(box, "CurNum", 60, 110, 20);
    eng::ui::Node icon = box.Child("Icon");
    icon.Pos(-40, -95).Sprite("").Size(36, 36);
    c->iconSprite = eng::Ref<eng::ui::Sprite>(icon.Get<eng::ui::Sprite>());
    c->allPrice = boxes::AddLabel(box, "AllPrice", 30, -95, 22);
    return c;
}

// ---- multi-claim

void One_OaMutibuyBox::Start() { BindCounter(this); }

void One_OaMutibuyBox::Show(std::shared_ptr<OAData> tData, CallBack cb) {
    oaData = std::move(tData);
    gameObject()->SetActive(true);
    // What is left to claim: 5 allowed with 2 already taken gives 3. Without event data nothing
    // can be claimed.
    maxNum = oaData ? oaData->tCanGetRewardNum - oaData->tClickGetRewardNum : 0;
    inputNum = 1;
    SetNum();
    callBack = std::move(cb);
    boxes::SetText(canBuyCount, DevozazTools::GetLanguage(TextCanBuy, FormatArgs(maxNum)));
    DevozazToolsUi::PlayAnimator_Position_UpDown(gameObject());
}

void One_OaMutibuyBox::SetNum() {
    // There is no price in this box, so clamping and rewriting the input is all there is to
    // update.
    ClampCount(*this);
}

void One_OaMutibuyBox::Step(int32_t by) { StepCount(*this, by); }

void One_OaMutibuyBox::OnSubmitNum() { SubmitCount(*this); }

void One_OaMutibuyBox::OnBuyBtn() {
    // The object is switched off directly instead of through boxes::Hide, since this box belongs
    // to its event window and not to the host.
    gameObject()->SetActive(false);
    if (!callBack) return;
    CallBack run = std::move(callBack);
    callBack = nullptr;
    run(oaData, inputNum);
}

void One_OaMutibuyBox::OnCloseBtn() {
    gameObject()->SetActive(false);
    // Closing drops the callback without calling it, unlike One_MutiBuyBox, which answers false.
    // Callers hear from this box only on a claim.
    callBack = nullptr;
}

One_OaMutibuyBox* One_OaMutibuyBox::Build(eng::ui::Node parent) {
    eng::ui::Node box = boxes::BoxRoot(parent, "One_OaMutibuyBox", 600, 360);
    auto* c = box.Add<One_OaMutibuyBox>();
    BuildCounter(box, c);
    return c;
}

} // namespace Devozaz
