/*
 * Pairs an owner hero with up to two assistants and keeps the window, the owner's record and the
 * player's table of serving heroes in step. A click on the left sets nowHero, which the model, the
 * slots and the right-hand list all depend on. A click on the right or the popup's button only
 * sends a request; the data changes when the reply handler runs. That handler updates one slot and
 * the table, then AfterChange copies both slots into the owner and redraws. ButtonOpen has to come
 * first, because it loads the star limits that filter both lists.
 */
#include "src/heroes/AssistantHeroPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/PlayerDataManager.h"
#include "src/data/TableRead.h"
#include "src/heroes/HeroCells.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Head.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// True when the hero stands in the normal or the arena line-up. Such a hero is still listed on the
// right, but carries a mark and is refused when clicked.
bool InLineUp(const PlayerData& player, int32_t rid) {
    auto has = [rid](const std::vector<int32_t>& unit) { return std::find(unit.begin(), unit.end(), rid) != unit.end(); };
    return has(player.unitNormal) || has(player.unitArena);
}

std::shared_ptr<HeroData> HeroOf(const std::any& a) {
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing, so callers only test for null.
    const auto* hero = std::any_cast<std::shared_ptr<HeroData>>(&a);
    return hero ? *hero : nullptr;
}

} // namespace

// ---- a slot

void AssistantHeroItem::Refresh() {
    // Draws one of three states: filled, open and empty, or locked. Without an owner, or with one
    // below this slot's star limit, the slot is locked even if heroData is set.
    const AssistantHeroPanel* w = AssistantHeroPanel::instance();
    const std::shared_ptr<HeroData> owner = w ? w->nowHero : nullptr;
    starLimit = AssistantHeroPanel::Limit(static_cast<size_t>(index));
    const bool open = owner && owner->star >= starLimit;
    if (open && heroData) {
        Show(noHavePart, false);
        if (oneHead) oneHead->InitHeroData(heroData);
        const std::optional<Row> skill = XmlManager::GetRow(XmlType::skillTemplate, heroData->bigSkillID, false);
        if (skillSprite) skillSprite->SetSpriteName(TableRead::TextOr(skill, "icon"));
        const float factor = ValueToolAttr::GetAssistantFactor(*owner, *heroData);
        // The factor is shown as a percentage rounded up: 0.121 becomes 12.1 and is printed as 13.
        if (label1) label1->SetText(DevozazTools::GetLanguage(-41604, {static_cast<int32_t>(std::ceil(factor * 100.0f))}));
        Show(havePart, true);
        iCanAdd = false;
        return;
    }
    Show(havePart, false);
    Show(noHavePart, true);
    // Only an unlocked slot without an assistant accepts one. ClickRightHero relies on this flag,
    // so it is as current as the last Refresh.
    iCanAdd = open;
    // An open slot shows one text; a locked slot shows a different one for the first slot (index
    // 0) than for the second.
    if (noHaveLabel) noHaveLabel->SetText(DevozazTools::GetLanguage(open ? -41603 : index == 0 ? -41616 : -41615));
}

// A null hero is valid and draws the slot as empty or locked.
void AssistantHeroItem::InitHero(std::shared_ptr<HeroData> hd) {
    heroData = std::move(hd);
    Refresh();
}

void AssistantHeroItem::RemoveHero() {
    heroData.reset();
    Refresh();
}

void AssistantHeroItem::OnMessage(std::string_view name, const std::any&) {
    if (name != "OnClick") return;
    if (AssistantHeroPanel* w = AssistantHeroPanel::instance()) w->ShowItemInfo(this);
}

// ---- the window

int32_t AssistantHeroPanel::Limit(size_t k) {
    const std::vector<int32_t> values = TableRead::ConstantList(223);
    // A missing value becomes 0, a limit that a hero with no stars already meets.
    return k < values.size() ? values[k] : 0;
}

void AssistantHeroPanel::Start() {
    hasUIBlack(true);
    // The window starts hidden and is shown by ButtonOpen.
    RootShow(false);
}

void AssistantHeroPanel::ButtonOpen() {
    AssistantHeroPanel* w = instance();
    if (!w) {
        eng::Log::Warning("no assistant window to open");
        return;
    }
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    w->CameraToggle(false);
    w->RootShow(true);
    heroui::ShowBack(w->gameObject(), BACK);
    // The first value serves both the left list and slot 0, so every listed owner has the first
    // slot open. The second value unlocks slot 1 and the third filters the right list. With 3, 5,
    // 2 a four-star owner is listed with one open slot, and two-star heroes may serve.
    w->starLimitLeft = Limit(0);
    w->starLimitRight = Limit(2);
    // The list must be filled before its first cell is clicked, because the click reads the hero
    // from that cell. Cells are kept between openings, so a hidden first cell means the list is
    // empty, and null is passed to draw the empty state.
    w->RefreshLeft();
    w->ClickLeftHero(w->oneHeadLeftList.empty() || !w->oneHeadLeftList[0] || !w->oneHeadLeftList[0]->gameObject()->activeSelf()
                         ? nullptr
                         : w->oneHeadLeftList[0].Get());
}

void AssistantHeroPanel::RefreshLeft() {
    const PlayerData* player = NetData::playerData.get();
    eng::GameObject* grid = gridLeft.Get();
    if (!player || !grid) return;
    std::vector<int32_t> ids;
    // Owners must be in possession, meet the star limit and not be serving someone else;
    // allAssistHero is keyed by the assistant's id.
    for (const auto& [rid, hero] : player->heroList)
        if (hero && hero->have && hero->star >= starLimitLeft && !player->allAssistHero.Find(rid)) ids.push_back(rid);
    DevozazTools::SortList(ids);
    for (size_t i = 0; i < ids.size(); ++i) {
        // The list entry with the player's initial id is looked up under the player's current id
        // instead; other ids are used as they are.
        const std::shared_ptr<HeroData> hero = player->GetHero(ids[i] == player->initRid ? player->rid() : ids[i]);
        // Cells are reused and made only when the list outgrows them. If the template cannot be
        // made, filling stops at the cells that exist.
        if (i >= oneHeadLeftList.size()) {
            eng::Ref<eng::GameObject> made = eng::Templates::Instantiate(LeftCell, grid->Self());
            if (!made) break;
            made->transform().SetLocalPosition({});
            made->transform().SetLocalScale(eng::Vec3::One());
            oneHeadLeftList.emplace_back(made->GetComponent<One_Head>());
        }
        One_Head* cell = oneHeadLeftList[i].Get();
        if (!cell) continue;
        cell->gameObject()->SetName(std::to_string(i));
        cell->gameObject()->SetActive(true);
        cell->InitHeroData(hero);
        // The order may have shifted since the last drawing, so the selection frame is moved to
        // whichever cell now holds the chosen owner.
        if (bling && hero && hero == nowHero) {
            bling->SetParent(cell->gameObject());
            bling->transform().SetLocalPosition({});
        }
    }
    // Surplus cells are hidden, not destroyed: with five cells and three heroes, cells 3 and 4 go
    // dark. The grid is laid out after that.
    for (size_t i = ids.size(); i < oneHeadLeftList.size(); ++i)
        if (oneHeadLeftList[i]) oneHeadLeftList[i]->gameObject()->SetActive(false);
    if (auto* layout = grid->GetComponent<eng::ui::Grid>()) layout->Reposition();
}

void AssistantHeroPanel::ClickLeftHero(One_Head* cell) {
    if (!cell) {
        RefreshDown();
        RefreshRight();
        return;
    }
    const std::shared_ptr<HeroData> hero = HeroOf(cell->a);
    // Clicking the chosen owner again does nothing, which spares a reload of the model. The first
    // click after opening still works because ButtonClose clears nowHero.
    if (!hero || hero == nowHero) return;
    // Set before the model is requested and the areas are redrawn: downHandler compares against
    // it, and RefreshDown and RefreshRight read it.
    nowHero = hero;
    CreatAvatar(hero->prefab);
    if (heroNameLabel) heroNameLabel->SetText(hero->name);
    if (bling) {
        bling->SetParent(cell->gameObject());
        bling->transform().SetLocalPosition({});
    }
    RefreshDown();
    RefreshRight();
}

void AssistantHeroPanel::CreatAvatar(const std::string& name) {
    // The previous model goes first, even when the new name is empty or no loader exists, so an
    // old owner's model never stands beside a new name.
    DeletMod();
    DownloadManager* loader = DownloadManager::instance();
    if (!loader || name.empty()) return;
    // The callback holds a reference it can test, so a load that finishes after the window is
    // destroyed is ignored.
    eng::Ref<AssistantHeroPanel> self(this);
    loader->AddDown(name, [self, name](const std::any&) {
        if (AssistantHeroPanel* w = self.Get()) w->downHandler(name);
    });
}

void AssistantHeroPanel::downHandler(const std::string& name) {
    // A late load for an owner no longer chosen adds nothing.
    if (!nowHero || nowHero->prefab != name || !avatarParent || !eng::Templates::Has(name)) return;
    mod = heroui::StandModel(name, avatarParent.Get(), {-70, -20, -500}, ModelQueue);
}

void AssistantHeroPanel::DeletMod() {
    DevozazToolsUi::ReleaseModels(avatarParent.Get());
    mod = {};
}

void AssistantHeroPanel::RefreshDown() {
    const PlayerData* player = NetData::playerData.get();
    if (!player) return;
    // Without an owner both slots draw as locked.
    const std::shared_ptr<HeroData> one = nowHero && nowHero->assistantHeroOne ? player->GetHero(nowHero->assistantHeroOne) : nullptr;
    const std::shared_ptr<HeroData> two = nowHero && nowHero->assistantHeroTwo ? player->GetHero(nowHero->assistantHeroTwo) : nullptr;
    if (itemOne) itemOne->InitHero(one);
    if (itemTwo) itemTwo->InitHero(two);
}

void AssistantHeroPanel::RefreshRight() {
    const PlayerData* player = NetData::playerData.get();
    eng::GameObject* grid = gridRight.Get();
    if (!player || !grid) return;
    std::vector<int32_t> ids;
    // The same hero cannot both own and serve: the chosen owner, heroes already serving and heroes
    // with assistants of their own are left out, and so is the player's own hero.
    for (const auto& [rid, hero] : player->heroList)
        if (hero && hero->have && hero != nowHero && hero->star >= starLimitRight && !player->allAssistHero.Find(rid) &&
            hero != player->heroData && hero->assistantHeroOne == 0 && hero->assistantHeroTwo == 0)
            ids.push_back(rid);
    DevozazTools::SortList(ids);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i >= oneHeadRightList.size()) {
            eng::Ref<eng::GameObject> made = eng::Templates::Instantiate(RightCell, grid->Self());
            if (!made) break;
            made->transform().SetLocalPosition({});
            made->transform().SetLocalScale({0.85f, 0.85f, 1});
            oneHeadRightList.emplace_back(made->GetComponent<One_Head>());
        }
        One_Head* cell = oneHeadRightList[i].Get();
        if (!cell) continue;
        eng::GameObject* o = cell->gameObject();
        o->SetName(std::to_string(i));
        if (eng::GameObject* mark = o->FindChild("ysz")) mark->SetActive(InLineUp(*player, ids[i]));
        o->SetActive(true);
        cell->InitHeroData(player->GetHero(ids[i]));
    }
    for (size_t i = ids.size(); i < oneHeadRightList.size(); ++i)
        if (oneHeadRightList[i]) oneHeadRightList[i]->gameObject()->SetActive(false);
    if (auto* layout = grid->GetComponent<eng::ui::Grid>()) layout->Reposition();
}

void AssistantHeroPanel::ClickRightHero(One_Head* cell) {
    const PlayerData* player = NetData::playerData.get();
    if (!cell || !player) return;
    // Kept in a member because BackClickRightHero needs it when the reply arrives.
    selectRightHero = HeroOf(cell->a);
    if (!selectRightHero) return;
    if (InLineUp(*player, selectRightHero->rid)) {
        DevozazTools::ShowHead(-41605, false);
        return;
    }
    // No owner is chosen while the left list is empty: nothing to send.
    if (!nowHero) return;
    // The first slot is preferred. The second is taken only when the first is locked or filled,
    // and with neither free a message is shown and nothing is sent.
    nowItem = itemOne && itemOne->iCanAdd ? itemOne : itemTwo && itemTwo->iCanAdd ? itemTwo : eng::Ref<AssistantHeroItem>();
    if (!nowItem) {
        DevozazTools::ShowHead(-41606, false);
        return;
    }
    SendPackage p(HeroDataManager::CM_CHAIN_WEAR);
    p.addInt(nowHero->rid);
    // Slots count from 0 here and from 1 in the request, so the second slot, index 1, is sent as
    // 2.
    p.addInt(nowItem->index + 1);
    p.addInt(selectRightHero->rid);
    p.Send(HeroDataManager::SM_CHAIN_WEAR, eng::Handler(this, &AssistantHeroPanel::BackClickRightHero), true);
}

void AssistantHeroPanel::BackClickRightHero(const eng::Objs&) {
    // The handler unregisters itself before any early return, so it does not stay behind when the
    // data is no longer there.
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(HeroDataManager::SM_CHAIN_WEAR, eng::Handler(this, &AssistantHeroPanel::BackClickRightHero));
    PlayerData* player = NetData::playerData.get();
    if (!player || !nowHero || !nowItem || !selectRightHero) return;
    // The slot must hold the hero before AfterChange, which takes the owner's assistant ids from
    // the slots. The table maps the assistant's id to its owner.
    nowItem->InitHero(selectRightHero);
    player->allAssistHero.Set(selectRightHero->rid, nowHero);
    AfterChange();
}

void AssistantHeroPanel::ShowItemInfo(AssistantHeroItem* slot) {
    // A tap on an empty or locked slot without a hero opens nothing.
    if (!slot || !slot->heroData) return;
    // Remembered for DownHero and its reply, which both act on the slot whose popup was opened.
    downItem = eng::Ref<AssistantHeroItem>(slot);
    const std::shared_ptr<HeroData>& assistant = slot->heroData;
    if (downHead) downHead->InitHeroData(assistant);
    const std::optional<Row> skill = XmlManager::GetRow(XmlType::skillTemplate, assistant->assistSkill, false);
    if (downSkillSprite) downSkillSprite->SetSpriteName(TableRead::TextOr(skill, "icon"));
    if (downSkillNameLabel) downSkillNameLabel->SetText(DevozazTools::GetLanguage(TableRead::IntOr(skill, "name_i18n", 0)));
    if (downSkillLabel) downSkillLabel->SetText(DevozazTools::ChangeSkillAbout(assistant->assistSkill, 1, assistant->name));
    Show(itemInfoObj, true);
}

void AssistantHeroPanel::DownHero() {
    if (!nowHero || !downItem) return;
    SendPackage p(HeroDataManager::CM_CHAIN_UNWEAR);
    p.addInt(nowHero->rid);
    p.addInt(downItem->index + 1);
    p.Send(HeroDataManager::SM_CHAIN_UNWEAR, eng::Handler(this, &AssistantHeroPanel::DownHeroBack), true);
}

void AssistantHeroPanel::DownHeroBack(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(HeroDataManager::SM_CHAIN_UNWEAR, eng::Handler(this, &AssistantHeroPanel::DownHeroBack));
    PlayerData* player = NetData::playerData.get();
    if (!player || !nowHero || !downItem) return;
    // The table entry goes first, since its key is read from the hero that the next step clears.
    if (downItem->heroData) player->allAssistHero.Erase(downItem->heroData->rid);
    // Cleared directly without redrawing; AfterChange draws the slot once the owner's ids are
    // updated.
    downItem->heroData.reset();
    AfterChange();
    HideItemInfo();
}

void AssistantHeroPanel::AfterChange() {
    PlayerData* player = NetData::playerData.get();
    if (!player || !nowHero) return;
    // Both ids must be written before RefreshDown, which fills the slots from them again. With
    // hero 12 in the first slot and the second empty, the owner gets 12 and 0, and the slots come
    // back the same.
    nowHero->assistantHeroOne = itemOne && itemOne->heroData ? itemOne->heroData->rid : 0;
    nowHero->assistantHeroTwo = itemTwo && itemTwo->heroData ? itemTwo->heroData->rid : 0;
    // The attribute engine's own guard: a table it cannot read is logged and the slots still redraw.
    nowHero->RefreshAttr();
    player->RefreshPower();
    RefreshLeft();
    RefreshDown();
    RefreshRight();
}

void AssistantHeroPanel::HideItemInfo() { Show(itemInfoObj, false); }

void AssistantHeroPanel::OpenWhy() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-41613), DevozazTools::GetLanguage(-41614), nullptr);
}

void AssistantHeroPanel::ButtonClose() {
    // Clearing the owner lets the next opening choose its first cell afresh, and makes downHandler
    // drop a model that finishes loading after the window closed.
    nowHero.reset();
    CameraToggle(true);
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    RootShow(false);
}

void AssistantHeroPanel::ClearData() {
    // The selection frame may be a child of a left cell, so it is moved to the window first;
    // otherwise it would be destroyed with that cell.
    if (bling) bling->SetParent(gameObject());
    oneHeadLeftList.clear();
    // Children are destroyed from the last to the first, because each removal shifts the ones
    // after it. With the list emptied as well, the next RefreshLeft makes new cells.
    if (eng::GameObject* g = gridLeft.Get())
        for (int32_t k = g->ChildCount() - 1; k >= 0; --k) eng::Object::DestroyImmediate(g->GetChild(k));
    oneHeadRightList.clear();
    if (eng::GameObject* g = gridRight.Get())
        for (int32_t k = g->ChildCount() - 1; k >= 0; --k) eng::Object::DestroyImmediate(g->GetChild(k));
}

} // namespace Devozaz
