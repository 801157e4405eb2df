/*
 * Fills and shows the item description box and reports how it was closed. Show stores the item,
 * price and callback, and Refresh pushes them into the widgets, going through RefreshEquip or
 * RefreshOther by item type; both buttons end in Answer. Build binds the widgets once and later
 * showings reuse them, so a refresh has to overwrite or hide what the previous item left behind.
 */
#include "src/main/boxes/One_TipsBox.h"

#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/config/ValueToolAttributes.h"
#include "src/data/ItemData.h"
#include "src/main/cells/One_Item.h"
#include "src/main/boxes/BoxParts.h"
#include "src/social/ChatManger.h"

namespace Devozaz {
namespace {

void SetShown(const eng::Ref<eng::GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// One "[FFFF00]name[-] value" run per rune attribute, each followed by sep.
std::string RuneLines(const ItemData& item, const char* sep) {
    std::string out;
    // The separator also follows the last run: two attributes with "\n" give two lines and a
    // trailing break, while "" joins the runs directly.
    for (const auto& [type, value] : item.attributeRunesExList)
        out += "[FFFF00]" + DevozazTools::GetAttrName(type) + "[-] " + DevozazTools::GetAttrValue(type, value) + sep;
    return out;
}

} // namespace

void One_TipsBox::Show(std::shared_ptr<ItemData> it, ResType type, int32_t value, bool showButton, CallBack cb) {
    // The box panel takes its depth first, because the scroll panel is then placed relative to it.
    boxes::TakeDepth(panel.Get());
    boxes::TakeDepthAbove(downPanel.Get(), panel.Get());
    resType = type;
    resValue = value;
    item = std::move(it);
    isShowButton = showButton;
    callBack = std::move(cb);
    gameObject()->SetActive(true);
    Refresh();
    if (scroll) scroll->ResetPosition();
    DevozazToolsUi::PlayAnimator_Position_UpDown(gameObject());
}

void One_TipsBox::Refresh() {
    if (!item) return;
    if (oneItem) oneItem->InitFromItemData(item);
    boxes::SetText(nameLabel, item->name);
    boxes::SetText(about, item->about);
    if (item->type == ItemType::Equip)
        RefreshEquip();
    else
        RefreshOther();

    // The price has three cases: 250 shows the sell row with "250", 0 shows rootNotSell, and a
    // negative value such as -1 hides both.
    SetShown(rootSell, resValue > 0);
    SetShown(rootNotSell, resValue == 0);
    if (resValue > 0) {
        boxes::SetSprite(sellSprite, DevozazTools::GetResString(resType));
        boxes::SetText(sell, std::to_string(resValue));
    }

    SetShown(rootButton, isShowButton);
    if (isShowButton) {
        // Every type except Compose and Star gets the buy text; Gold, for example, looks up
        // -40260.
        const int32_t text = resType == ResType::Compose ? TextCompose : resType == ResType::Star ? TextWish : TextBuy;
        boxes::SetText(buttonLabel, DevozazTools::GetLanguage(text));
    }
    if (scroll) scroll->ResetPosition();
    Reposition();
}

void One_TipsBox::RefreshEquip() {
    // Runs ahead of the read of gs below; it is handed the item itself, and nothing it may return
    // is used.
    ValueToolAttr::GetEquipPower(*item);
    if (item->strengthLv() > 0 && nameLabel)
        nameLabel->SetText(nameLabel->text() + ChatManger::color_strength + "+" + std::to_string(item->strengthLv()) + "[-]");
    boxes::SetText(fightNum, std::to_string(item->gs));
    if (fightSprite) fightSprite->gameObject()->SetActive(true);
    item->SetBaseAttrString(rootBase, baseAttr.Get());
    item->SetWashString(rootAdd, addAttr.Get());
    // Attributes in the item's own rune list take precedence; only when that list is empty does
    // SetRuneString fill the section, and it gets the root as well as the label.
    if (!item->attributeRunesExList.empty()) {
        SetShown(rootRunes, true);
        boxes::SetText(addRunesAttr, RuneLines(*item, "\n"));
    } else {
        item->SetRuneString(rootRunes, addRunesAttr.Get());
    }
}

// Hides the sections that equipment uses, since the box may have shown equipment before. The rune
// section stays only for items with rune attributes.
void One_TipsBox::RefreshOther() {
    SetShown(rootRunes, !item->attributeRunesExList.empty());
    if (!item->attributeRunesExList.empty()) boxes::SetText(addRunesAttr, RuneLines(*item, ""));
    if (fightSprite) fightSprite->gameObject()->SetActive(false);
    boxes::SetText(fightNum, "");
    SetShown(rootBase, false);
    SetShown(rootAdd, false);
}

void One_TipsBox::Reposition() {
    if (table) table->repositionNow = true;
}

void One_TipsBox::OnEnable() { Reposition(); }

// Hides the box, then answers once. The callback moves to a local and the member is emptied before
// the call, so a callback that shows this box again keeps the new one it stored, and a second
// press finds none and only hides.
void One_TipsBox::Answer(bool value) {
    boxes::Hide(*this);
    if (!callBack) return;
    CallBack run = std::move(callBack);
    callBack = nullptr;
    run(value);
}

One_TipsBox* One_TipsBox::Build(eng::ui::Node parent) {
    eng::ui::Node box = boxes::BoxRoot(parent, "One_TipsBox", 520, 560);
    auto* c = box.Add<One_TipsBox>();
    c->panel = eng::Ref<eng::ui::Panel>(box.Get<eng::ui::Panel>());
    eng::ui::Node cell = box.Child("Item");
    cell.Pos(-180, 210).Widget(96, 96);
    c->oneItem = eng::Ref<One_Item>(cell.Add<One_Item>());
    c->nameLabel = boxes::AddLabel(box, "Name", 40, 230, 24);
    eng::ui::Node fight = box.Child("Fight");
    fight.Pos(0, 190).Sprite("fight").Size(32, 32);
    c->fightSprite = eng::Ref<eng::ui::Sprite>(fight.Get<eng::ui::Sprite>());
    c->fightNum = boxes::AddLabel(box, "FightNum", 80, 190, 22);
    // The sections scroll in a clipped panel of their own, drawn above the box.
    eng::ui::Node scroll = box.Child("Scroll");
    scroll.Pos(0, -10).Panel(1).Clip({0, 0}, {480, 300});
    c->downPanel = eng::Ref<eng::ui::Panel>(scroll.Get<eng::ui::Panel>());
    c->scroll = eng::Ref<eng::ui::ScrollView>(scroll.Add<eng::ui::ScrollView>());
    eng::ui::Node table = scroll.Child("Table");
    table.Pos(-230, 140).Table(1, {0, 6});
    c->table = eng::Ref<eng::ui::Table>(table.Get<eng::ui::Table>());
    // Adds one table entry and hands back its object and label through the references, so a whole
    // section can be hidden by its root.
    auto section = [&table](const char* name, eng::Ref<eng::GameObject>& root, eng::Ref<eng::ui::Label>& label) {
        eng::ui::Node s = table.Child(name);
        s.Widget(460, 60);
        root = s.ref();
        label = boxes::AddLabel(s, "Label", 0, 0, 20, 440, 56);
    };
    section("Base", c->rootBase, c->baseAttr);
    section("Add", c->rootAdd, c->addAttr);
    section("Runes", c->rootRunes, c->addRunesAttr);
    eng::ui::Node about = table.Child("About");
    about.Widget(460, 80);
    c->about = boxes::AddLabel(about, "Label", 0, 0, 20, 440, 76);
    eng::ui::Node sellRow = box.Child("Sell");
    sellRow.Pos(-120, -200).Widget(200, 40);
    c->rootSell = sellRow.ref();
    eng::ui::Node sellIcon = sellRow.Child("Icon");
    sellIcon.Pos(-40, 0).Sprite("").Size(32, 32);
    c->sellSprite = eng::Ref<eng::ui::Sprite>(sellIcon.Get<eng::ui::Sprite>());
    c->sell = boxes::AddLabel(sellRow, "Price", 20, 0, 22);
    eng::ui::Node notSell = box.Child("NotSell");
    // Shares its place with the Sell row. Refresh never shows both, as one needs a price above 0
    // and the other exactly 0.
    notSell.Pos(-120, -200).Label("", 20);
    c->rootNotSell = notSell.ref();
    eng::ui::Node button = boxes::AddButton(box, "ButtonChoose", "", 120, -240, eng::ui::Callback(c, &One_TipsBox::ButtonChoose));
    c->rootButton = button.ref();
    // Relies on AddButton giving the button a child named Label, which is dereferenced at once.
    // The text stays blank until Refresh picks one.
    c->buttonLabel = eng::Ref<eng::ui::Label>(button.go()->FindChild("Label")->GetComponent<eng::ui::Label>());
    boxes::AddButton(box, "ButtonExit", "X", 230, 250, eng::ui::Callback(c, &One_TipsBox::ButtonExit), 64);
    return c;
}

} // namespace Devozaz
