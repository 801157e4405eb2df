/*
 * Draws a hero's attribute page and carries out feeding with experience items. Init stores the
 * hero and Refresh redraws the page from it; a press on an item cell records the choice and sends
 * a request through EatByLv. Nothing on the hero changes until HeroLvUpCallBack receives the
 * result, which writes level and experience into the shared HeroData, recomputes the derived
 * values and redraws. The feeding cells and the press handler read the same constant list, so a
 * cell's index must mean the same item in both.
 */
#include "src/heroes/HeroAttrPage.h"

#include <string>

#include "engine/time/Time.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/PlayerDataManager.h"
#include "src/data/QuestionData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/HeroCells.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/CellParts.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "src/net/ConnectPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

std::string HeroName(int32_t rid) {
    return DevozazTools::GetLanguage(TableRead::IntOr(XmlManager::GetRow(XmlType::heroBaseTemplate, rid, true), "name_i18n", 0));
}

// The label's object name is the attribute number, so an object named "3" shows attribute 3 and a
// name that is not a number counts as 0. The label must not be null; callers check first.
AttributeType KeyOf(const eng::Ref<eng::ui::Label>& label) {
    return static_cast<AttributeType>(TableRead::TryInt(label->gameObject()->name()).value_or(0));
}

// A name that is not a number gives -1, which ButtonEatDown rejects.
int32_t CellIndex(const eng::GameObject* cell) { return TableRead::TryInt(cell->name()).value_or(-1); }

} // namespace

// A null hero is treated like one without partners: every head is hidden and noLabel carries the
// message instead.
void HeroPairedUI::Show(const std::shared_ptr<HeroData>& heroData) {
    const std::vector<int32_t> partners = heroData ? heroData->mainLowHeroList : std::vector<int32_t>{};
    const size_t n = partners.size();
    std::string tail;
    if (n > 0) {
        cells::SetText(noLabel, "");
        tail = DevozazTools::GetLanguage(-41248, {HeroName(partners[0])});
    } else {
        cells::SetText(noLabel, DevozazTools::GetLanguage(-41250));
    }
    std::string names;
    for (size_t i = 0; i < headList.size(); ++i) {
        One_Head* head = headList[i].Get();
        if (!head) continue;
        head->gameObject()->SetActive(i < n);
        if (i >= n) continue;
        head->InitHero(partners[i], 1, 0);
        // Each name brings its own comma, so two partners read "A,B," followed by the tail.
        // Partners beyond the available heads are neither shown nor named.
        names += HeroName(partners[i]) + ",";
    }
    cells::SetText(xinxiLabel, names + tail);
    if (grid) grid->Reposition();
}

void One_HeroAttr::Init(const std::shared_ptr<HeroData>& h) {
    // Forgets the cell pressed for the previous hero, otherwise RefreshData could redraw it.
    tempItem = {};
    hd = h;
    // Taken before Refresh, which compares against it, so merely opening a hero does not play the
    // level-up effect.
    lastLv = hd ? hd->level : 0;
    Refresh();
    if (scroll) scroll->ResetPosition();
    const PlayerData* player = NetData::playerData.get();
    // The main hero is not levelled with items, so a panel left open by another hero is closed.
    if (rootEat && hd && player && hd->rid == player->rid()) rootEat->SetActive(false);
}

void One_HeroAttr::Refresh() {
    if (!hd) return;
    std::string header = "[EF9000]" + DevozazTools::GetLanguage(-40455) + "[-]";
    if (hd->bindPet) header += "+" + DevozazTools::GetQualityColor(hd->bindPet->quality()) + DevozazTools::GetLanguage(-40169);
    cells::SetText(attrText, header);
    cells::SetText(fightNum, std::to_string(hd->fightNum));
    RefreshData();
    if (hd->level != lastLv) ShowLvUpEffect();
    cells::SetText(zhiye, DevozazTools::GetOCShortName(hd->oc));
    RefreshAttrRows();
    for (size_t k = 0; k < abilitySprite.size(); ++k)
        cells::SetSprite(abilitySprite[k], k < hd->ability.size() ? "role_icon_" + hd->ability[k] : std::string());
    cells::SetText(abilityAbout, hd->abilityAbout);
    // At most one of the two buttons shows: Tianfu for the player's main hero, Up for another
    // owned hero, and neither for a hero the player does not have.
    if (buttonUp && buttonTianfu) {
        const PlayerData* player = NetData::playerData.get();
        const bool mainHero = player && hd->rid == player->rid();
        buttonTianfu->SetActive(hd->have && mainHero);
        buttonUp->SetActive(hd->have && !mainHero);
    }
    if (heroPairedUI) heroPairedUI->Show(hd);
}

// Keeps the pet's share visible as a separate "+" part. Pet attributes that have a row here are
// left out of the combined value, so a pet bonus of 15 on such a row appears only after the plus
// and is not counted twice. Pet attributes without a row are still combined, because
// GetTrueAttrValue receives the whole set.
void One_HeroAttr::RefreshAttrRows() {
    AttrDic all;
    ValueToolAttr::AttrCombine(all, hd->attrBase, false);
    ValueToolAttr::AttrCombine(all, hd->attrAdd, false);
    // Works on a copy, as the erased entries are read again from hd->attrPet when the rows are
    // written.
    AttrDic rest = hd->attrPet;
    for (const auto& label : attr)
        if (label) rest.Erase(KeyOf(label));
    ValueToolAttr::AttrCombine(all, rest, false);
    const std::string petColour = DevozazTools::GetQualityColor(hd->bindPet ? hd->bindPet->quality() : static_cast<QualityType>(1));
    for (const auto& label : attr) {
        if (!label) continue;
        const AttributeType k = KeyOf(label);
        // An attribute found in none of the combined sets is shown as zero.
        const float value = all.Contains(k) ? ValueToolAttr::GetTrueAttrValue(k, all) : 0.0f;
        std::string text = "[FFFF00]" + DevozazTools::GetAttrName(k) + ":[-]" + DevozazTools::GetAttrValue(k, value);
        if (hd->attrPet.Contains(k)) text += "+" + petColour + DevozazTools::GetAttrValue(k, hd->attrPet.Get(k));
        label->SetText(text);
    }
}

void One_HeroAttr::RefreshData() {
    if (!hd) return;
    cells::SetText(lv, DevozazTools::GetLanguage(-40454) + std::to_string(hd->level));
    cells::SetText(exp, std::to_string(hd->exp) + "/" + std::to_string(hd->expMax));
    // The bar holds a fraction, so 50 of 200 fills 0.25. A maximum of zero gives an empty bar
    // instead of a division by zero.
    if (expSprite) expSprite->SetFillAmount(hd->expMax > 0 ? static_cast<float>(hd->exp) / static_cast<float>(hd->expMax) : 0.0f);
    if (tempItem && chooseItem) tempItem->InitFromItemTempID(chooseItem->rid, chooseItem->num);
    // The hero screen's selected head is updated too, but only when it holds this very HeroData
    // object.
    if (GameUIHero* screen = GameUIHero::instance())
        if (One_HeroHead* focus = screen->focusOne.Get(); focus && focus->hd == hd) focus->RefreshTemp();
}

// Cell i stands for entry i of the constant list. An item the player holds shows its real data,
// while a missing or used-up one is masked and drawn from its template. Cells past the end of the
// list use id 0.
void One_HeroAttr::RefreshEatList() {
    const std::vector<int32_t> items = TableRead::ConstantList(100);
    const PlayerData* player = NetData::playerData.get();
    for (size_t i = 0; i < eatList.size(); ++i) {
        One_Item* cell = eatList[i].Get();
        if (!cell) continue;
        const int32_t t = i < items.size() ? items[i] : 0;
        const std::shared_ptr<ItemData> item = player ? player->GetItemByRid(t) : nullptr;
        eng::GameObject* mask = cell->gameObject()->FindChild("Mask");
        if (item && item->num != 0) {
            cell->InitFromItemData(item);
            if (mask) mask->SetActive(false);
        } else {
            if (mask) mask->SetActive(true);
            cell->InitFromItemTempID(t, 1);
        }
    }
}

void One_HeroAttr::ButtonUp() {
    const PlayerData* player = NetData::playerData.get();
    // The hero must be strictly below the player's level: at 20 against 20 the panel stays closed
    // and the message appears.
    if (hd && player && hd->level < player->level) {
        SaveManager::AnalyticsDayEvent("UpdateHero");
        if (rootEat) rootEat->SetActive(true);
        RefreshEatList();
        return;
    }
    DevozazTools::ShowHead(-10024, false);
}

void One_HeroAttr::ButtonEatClose() {
    if (rootEat) rootEat->SetActive(false);
}

void One_HeroAttr::ButtonEatDown(eng::GameObject* cell) {
    const float now = eng::Time::realtimeSinceStartup();
    // Ignores presses that come too soon or while the level-up effect is active. After an accepted
    // press at 10.0 seconds, one at 10.2 is dropped and one at 10.4 passes.
    if (clickTime + PressGuard > now || (tween && tween->activeSelf()) || !cell) return;
    const int32_t i = CellIndex(cell);
    const std::vector<int32_t> items = TableRead::ConstantList(100);
    if (i < 0 || static_cast<size_t>(i) >= items.size() || static_cast<size_t>(i) >= eatList.size()) return;
    tempItem = eatList[static_cast<size_t>(i)];
    eatItemID = items[static_cast<size_t>(i)];
    const PlayerData* player = NetData::playerData.get();
    chooseItem = player ? player->GetItemByRid(eatItemID) : nullptr;
    // Set before EatByLv, so a press refused there still starts the guard interval.
    clickTime = now;
    EatByLv();
}

void One_HeroAttr::EatByLv() {
    if (ConnectPanel* connect = ConnectPanel::instance(); connect && connect->IsShow()) return;
    const PlayerData* player = NetData::playerData.get();
    // Looks the item up again by template id, so the stock is checked at the moment of sending.
    const std::shared_ptr<ItemData> item = player ? player->GetItemByRid(eatItemID) : nullptr;
    if (!item || item->num <= 0 || !hd) {
        DevozazTools::ShowHead(-10031, false);
        return;
    }
    SendPackage p(HeroDataManager::CM_HERO_LV_UP);
    // The item goes first and the hero second. The item is identified by its own id, not by the
    // template id used for the lookup.
    p.addInt(item->id);
    p.addInt(hd->rid);
    p.Send(HeroDataManager::SM_HERO_LV_UP, eng::Handler(this, &One_HeroAttr::HeroLvUpCallBack), true);
}

void One_HeroAttr::HeroLvUpCallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(HeroDataManager::SM_HERO_LV_UP, eng::Handler(this, &One_HeroAttr::HeroLvUpCallBack));
    const HeroLvUpBackMsg msg = UserDataManager::Instance().mHeroDataManager->mHeroLvUpBackMsg;
    // A result for a hero no longer shown changes nothing here.
    if (!hd || msg.heroId != hd->rid) return;
    // Level and experience are stored first because the refreshes below work from this hero, and
    // the player's total power follows once the hero's attributes are renewed.
    hd->level = msg.heroLv;
    hd->exp = msg.heroExp;
    hd->RefreshExp();
    hd->RefreshAttr();
    PlayerData* player = NetData::playerData.get();
    if (player) player->RefreshPower();
    // The message carries the count that remains, so the difference is removed: holding 10 with 9
    // reported takes away one. This precedes the redraws so that the cells show the new stock.
    if (player)
        if (const std::shared_ptr<ItemData> used = player->GetItemByFid(msg.itemId))
            DevozazTools::DeleteItemNumByID(msg.itemId, used->num - msg.itemNum);
    QuestControl::SetQuest(QuestionFinishType::HeroQualityNumLv);
    Refresh();
    RefreshData();
    RefreshEatList();
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::GetReward);
}

void One_HeroAttr::ButtonTianFu() { DevozazTools::ShowHead(-20028, false); }

void One_HeroAttr::ButtonAttrHelp() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-40558), DevozazTools::GetLanguage(-40120), nullptr);
}

// Rewinds the tween before playing, so a repeated level-up starts from the beginning. While the
// object stays active, ButtonEatDown refuses presses.
void One_HeroAttr::ShowLvUpEffect() {
    if (!tween) return;
    tween->SetActive(true);
    if (auto* t = tween->GetComponent<eng::ui::TweenScale>()) {
        t->ResetToBeginning();
        t->PlayForward();
    }
}

// Switching the object off also lets item presses through again.
void One_HeroAttr::HideLvUpEffect() {
    if (tween) tween->SetActive(false);
}

} // namespace Devozaz
