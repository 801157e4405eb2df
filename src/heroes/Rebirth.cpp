/*
 * Runs the rebirth window, its candidate cells and its reward preview around one shared selection.
 * rebirthType decides which of the window's three show pointers counts, and a visible addBtn means
 * nothing is chosen yet. ShowSelectPanel fills the cells, a clicked cell writes its data to the
 * window, and ShowRebirth asks for the preview. RebirthLook then reads kind and selection back
 * from the window, both to confirm and to reset the local copy once the answer arrives. Cells and
 * preview items are pooled: reused by index, with the surplus hidden.
 */
#include "src/heroes/Rebirth.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Texture.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/config/ValueToolAttributes.h"
#include "src/data/HeroData.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/PlayerDataManager.h"
#include "src/data/TableRead.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/ItemControl.h"
#include "src/items/One_EquipMake.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
// For components the whole game object is switched, not just the component.
template <class T>
void Show(const eng::Ref<T>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// The item cell of a piece, its count label giving the strengthen level.
void ShowPiece(One_Item* cell, const std::shared_ptr<ItemData>& piece) {
    if (!cell || !piece) return;
    cell->InitFromItemData(piece);
    if (cell->numLabel) cell->numLabel->SetText("LV:" + std::to_string(piece->strengthLv()));
}

} // namespace

// ---- candidate cell

void RebirthItemPrefab::Init(std::shared_ptr<HeroData> data) {
    // Only the pointer of this kind is set. A reused cell may still hold an item or pet from
    // before, which does no harm because the window picks by rebirthType.
    heroData = std::move(data);
    Show(head, true);
    Show(item, false);
    if (head) head->InitHeroData(heroData);
    // Clears the wearer's name that an equipment piece may have left on a reused cell.
    if (smLabel) smLabel->SetText("");
}

void RebirthItemPrefab::Init(std::shared_ptr<ItemData> data) {
    itemData = std::move(data);
    Show(head, false);
    Show(item, true);
    ShowPiece(item.Get(), itemData);
    const PlayerData* player = NetData::playerData.get();
    // A heroTempID of 0 means nobody wears the piece. Then, or when the hero is not found, the
    // label is emptied.
    const std::shared_ptr<HeroData> wearer = itemData && itemData->heroTempID != 0 && player ? player->GetHero(itemData->heroTempID) : nullptr;
    if (smLabel) smLabel->SetText(wearer ? DevozazTools::GetLanguage(-41535, {wearer->name}) : std::string());
}

void RebirthItemPrefab::Init(std::shared_ptr<PetData> data) {
    petData = std::move(data);
    Show(head, true);
    Show(item, false);
    if (head) head->InitPetData(petData);
    if (smLabel) smLabel->SetText("");
}

// Hands over all three pointers, whatever the kind; InitShowItem then shows the one that fits the
// current tab.
void RebirthItemPrefab::ClickBtn() {
    Rebirth* w = Rebirth::instance();
    if (!w) return;
    w->CloseSelectPanel();
    w->showHeroData = heroData;
    w->showItemData = itemData;
    w->showPetData = petData;
    w->InitShowItem();
}

void RebirthItemPrefab::OnMessage(std::string_view name, const std::any&) {
    if (name == "OnClick") ClickBtn();
}

// ---- the window

void Rebirth::Start() {
    hasUIBlack(true);
    // The window starts hidden and becomes visible only through SetBack.
    ButtonClose();
}

// Only requests the background; the window itself appears when the loader calls SetBack.
void Rebirth::ButtonOpen() {
    Rebirth* w = instance();
    DownloadManager* loader = DownloadManager::instance();
    if (!w || !loader) {
        eng::Log::Warning("no rebirth window to open");
        return;
    }
    // The callback holds an engine reference instead of the raw pointer, so a window destroyed
    // during the load is skipped.
    eng::Ref<Rebirth> self(w);
    loader->AddDown(BACK, [self](const std::any& ob) {
        if (Rebirth* r = self.Get()) r->SetBack(ob);
    });
}

void Rebirth::SetBack(const std::any& ob) {
    // The pointer form of any_cast yields null for another type instead of throwing, which leads
    // to the loader's own copy of the texture. The window opens even if neither source has one.
    if (const auto* tex = std::any_cast<std::shared_ptr<eng::Texture2D>>(&ob); tex && back) back->SetMainTexture(*tex);
    else if (DownloadManager* loader = DownloadManager::existing(); loader && back) {
        std::any got = loader->GetDownloadedTexture(BACK);
        if (const auto* t = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got)) back->SetMainTexture(*t);
    }
    DevozazToolsUi::PlayAnimator_Scale(gameObject());
    window::Xuhua(false);
    RootShow(true);
    const std::string value = TableRead::TextOr(XmlManager::GetRow(XmlType::constantTemplate, 201, false), "value");
    const std::vector<std::string_view> costs = value.empty() ? std::vector<std::string_view>{} : TableRead::Split(value, ',');
    // One cost per kind in enum order: "100,200,300" gives hero 100, equipment 200 and pet 300.
    // Kinds without an entry get an empty string, which Cost reads as 0. This has to happen before
    // ShowCost.
    for (size_t k = 0; k < costStr.size(); ++k) costStr[k] = k < costs.size() ? std::string(costs[k]) : std::string();
    ShowCost();
    ShowAdd();
    CloseSelectPanel();
}

int32_t Rebirth::Cost() const {
    // The enum starts at 1, so Equip (2) reads index 1. A value below 1 wraps to a huge index and
    // fails the range test, giving 0.
    const size_t k = static_cast<size_t>(static_cast<int32_t>(rebirthType) - 1);
    return k < costStr.size() ? TableRead::TryInt(costStr[k]).value_or(0) : 0;
}

void Rebirth::ShowCost() {
    if (costLabel) costLabel->SetText(DevozazTools::GetLanguage(-41448, {Cost()}));
}

// Makes the opposite two calls to those SetBack makes on opening.
void Rebirth::ButtonClose() {
    window::Xuhua(true);
    RootShow(false);
}

// The tab's object name selects the kind; an unknown name keeps the current one. Either way
// ShowAdd drops the displayed choice, so a candidate of the former kind cannot be previewed under
// the new one.
void Rebirth::ClickTypeBtn(eng::GameObject* tab) {
    const std::string name = tab ? tab->name() : std::string();
    if (name == "hero") rebirthType = RebirthType::Hero;
    else if (name == "equip") rebirthType = RebirthType::Equip;
    else if (name == "pet") rebirthType = RebirthType::Pet;
    if (name == "hero" || name == "equip" || name == "pet") ShowCost();
    ShowAdd();
}

// Bringing addBtn back is what marks the selection as empty, since ShowRebirth tests it. The show
// pointers themselves are kept, and ClickOkBack depends on that.
void Rebirth::ShowAdd() {
    Show(addBtn, true);
    Show(showHero, false);
    Show(showItem, false);
}

// The candidates are collected anew on each opening, so changes since the last one are seen. Pets
// have no list here: n is 0 and all pooled cells are hidden.
void Rebirth::ShowSelectPanel() {
    if (rebirthType == RebirthType::Hero) GetHero();
    else if (rebirthType == RebirthType::Equip) GetEquip();
    const size_t n = rebirthType == RebirthType::Hero ? heroList.size() : rebirthType == RebirthType::Equip ? itemList.size() : 0;
    eng::GameObject* grid = selectGrid.Get();
    if (!grid) return;
    for (size_t i = 0; i < n; ++i) {
        // Cells are created only when the pool is too short: with 8 cells and 10 candidates two
        // are added, with 5 candidates cells 5 to 7 are hidden below. If creation fails, the panel
        // still opens with the cells it has.
        if (i >= itemPrefabList.size()) {
            eng::Ref<eng::GameObject> made = eng::Templates::Instantiate(CellTemplate, grid->Self());
            if (!made) break;
            made->transform().SetLocalPosition({});
            made->transform().SetLocalScale(eng::Vec3::One());
            itemPrefabList.emplace_back(made->GetComponent<RebirthItemPrefab>());
        }
        RebirthItemPrefab* cell = itemPrefabList[i].Get();
        if (!cell) continue;
        cell->gameObject()->SetName(std::to_string(i));
        if (rebirthType == RebirthType::Hero) cell->Init(heroList[i]);
        else cell->Init(itemList[i]);
        cell->gameObject()->SetActive(true);
    }
    for (size_t i = n; i < itemPrefabList.size(); ++i) Show(itemPrefabList[i], false);
    // The layout runs after cells were switched on and off, so that it works from the final set.
    if (auto* layout = grid->GetComponent<eng::ui::Grid>()) layout->Reposition();
    Show(SelectPanel, true);
}

void Rebirth::CloseSelectPanel() { Show(SelectPanel, false); }

void Rebirth::GetHero() {
    heroList.clear();
    const PlayerData* player = NetData::playerData.get();
    if (!player) return;
    // A candidate is owned, is not the hero with the player's own rid, carries no stones and has
    // something to give back: experience, a star above 1 or a wake level. ResetHero puts exactly
    // these three values back, so a hero just reset no longer qualifies.
    for (const auto& [rid, hero] : player->heroList)
        if (hero && hero->have && rid != player->rid() && hero->stoneList.empty() && (hero->exp > 0 || hero->star > 1 || hero->wakeLv != 0))
            heroList.push_back(hero);
}

void Rebirth::GetEquip() {
    itemList.clear();
    const PlayerData* player = NetData::playerData.get();
    if (!player) return;
    for (int32_t fid : player->itemList) {
        std::shared_ptr<ItemData> item = player->GetItemByFid(fid);
        // Parts up to Contract qualify, if strengthened or starred. ResetEquip zeroes both values,
        // which takes the piece off the list.
        if (item && item->type == ItemType::Equip && item->equipPart <= EquipPart::Contract && (item->strengthLv() > 0 || item->star > 0))
            itemList.push_back(std::move(item));
    }
}

// Hiding addBtn is what allows ShowRebirth to go on.
void Rebirth::InitShowItem() {
    Show(addBtn, false);
    if (rebirthType == RebirthType::Equip) {
        Show(showHero, false);
        Show(showItem, true);
        ShowPiece(showItem.Get(), showItemData);
        return;
    }
    Show(showHero, true);
    Show(showItem, false);
    if (!showHero) return;
    if (rebirthType == RebirthType::Hero) showHero->InitHeroData(showHeroData);
    else showHero->InitPetData(showPetData);
}

// Does not set the kind, so rebirthType must already match the pointer that is meant to be shown.
void Rebirth::SetData(std::shared_ptr<HeroData> heroData, std::shared_ptr<ItemData> itemData, std::shared_ptr<PetData> petData) {
    showHeroData = std::move(heroData);
    showItemData = std::move(itemData);
    showPetData = std::move(petData);
    InitShowItem();
}

void Rebirth::ShowRebirth() {
    // Old pointers survive ShowAdd, so the button and not the pointers tells whether something is
    // chosen.
    if (addBtn && addBtn->activeSelf()) return;
    if (rebirthType == RebirthType::Hero && showHeroData) {
        SendPackage p(HeroDataManager::CM_HERO_RELIVE_REWARD_DATA);
        p.addInt(showHeroData->rid);
        p.Send(SM_ITEM_RESULT, eng::Handler(this, &Rebirth::ShowRebirthBack), true);
    } else if (rebirthType == RebirthType::Equip && showItemData) {
        SendPackage p(EquipDataManager::CM_EQUIP_GET_RELIVE_DATA);
        p.addInt(showItemData->id);
        p.Send(SM_ITEM_RESULT, eng::Handler(this, &Rebirth::ShowRebirthBack), true);
    }
}

void Rebirth::ShowRebirthBack(const eng::Objs&) {
    const std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_ITEM_RESULT, eng::Handler(this, &Rebirth::ShowRebirthBack));
    RebirthLook* look = rebirthLook.Get();
    if (!look || !rp) return;
    // These two bytes are unused but must be read, since AnalysisAddDrop continues from the
    // position behind them.
    rp->getByte(); // kind
    rp->getByte(); // count
    // Begins with empty rewards, so nothing from an earlier preview is shown again.
    look->rewardData = RewardData();
    look->rewardData.AnalysisAddDrop(*rp);
    look->Init();
}

void Rebirth::OpenWhy() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-41453), DevozazTools::GetLanguage(-41452), nullptr);
}

// The list is emptied along with the objects because ShowSelectPanel goes by its size; dead
// entries would count as usable cells and no new ones would be made.
void Rebirth::ClearData() {
    for (eng::Ref<RebirthItemPrefab>& c : itemPrefabList)
        if (c) eng::Object::Destroy(c->gameObject());
    itemPrefabList.clear();
}

// ---- the preview

void RebirthLook::Init() {
    gameObject()->SetActive(true);
    ShowBack();
}

// Grows the pool until the index exists: with 3 cells, index 3 adds one named "3". The cell is
// switched on because an earlier, shorter preview may have hidden it. Null means the cell could
// not be made or has no One_Item.
One_Item* RebirthLook::GetItem(int32_t index) {
    eng::GameObject* g = grid.Get();
    if (!g) return nullptr;
    while (static_cast<int32_t>(itemObjList.size()) <= index) {
        eng::Ref<eng::GameObject> made = eng::Templates::Instantiate(ItemTemplate, g->Self());
        if (!made) return nullptr;
        made->transform().SetLocalScale(eng::Vec3::One());
        made->SetName(std::to_string(itemObjList.size()));
        itemObjList.push_back(made);
    }
    eng::GameObject* cell = itemObjList[static_cast<size_t>(index)].Get();
    if (!cell) return nullptr;
    cell->SetActive(true);
    return cell->GetComponent<One_Item>();
}

// One running index passes through heroes, items and resources. With 2, 3 and 1 of them they take
// cells 0 to 1, 2 to 4 and 5, and cells from 6 on are hidden.
void RebirthLook::ShowBack() {
    int32_t i = 0;
    for (int32_t hero : rewardData.resultHero)
        if (One_Item* c = GetItem(i++)) c->InitFromHeroTempID(hero);
    for (const std::shared_ptr<ItemData>& item : rewardData.resultItem)
        if (One_Item* c = GetItem(i++)) c->InitFromItemData(item);
    for (const auto& [type, amount] : rewardData.resultRes)
        if (One_Item* c = GetItem(i++)) c->InitFromRes(type, amount);
    for (size_t k = static_cast<size_t>(i); k < itemObjList.size(); ++k)
        if (itemObjList[k]) itemObjList[k]->SetActive(false);
    if (auto* layout = grid ? grid->GetComponent<eng::ui::Grid>() : nullptr) layout->Reposition();
    // Scrolls back to the start after the layout, as the previous preview may have been left
    // scrolled down.
    if (scroll) scroll->ResetPosition();
}

// Takes the selection from the window and not from the preview, so both must still concern the
// same candidate. A hero is named by its rid, a piece by its own id.
void RebirthLook::ClickOk() {
    const Rebirth* w = Rebirth::instance();
    if (!w) return;
    if (w->rebirthType == Rebirth::RebirthType::Hero && w->showHeroData) {
        SendPackage p(HeroDataManager::CM_HERO_RELIVE);
        p.addInt(w->showHeroData->rid);
        p.Send(Rebirth::SM_ITEM_RESULT, eng::Handler(this, &RebirthLook::ClickOkBack), true);
    } else if (w->rebirthType == Rebirth::RebirthType::Equip && w->showItemData) {
        SendPackage p(EquipDataManager::CM_EQUIP_RELIVE);
        p.addInt(w->showItemData->id);
        p.Send(Rebirth::SM_ITEM_RESULT, eng::Handler(this, &RebirthLook::ClickOkBack), true);
    }
}

void RebirthLook::ClickOkBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    Rebirth* w = Rebirth::instance();
    if (!net || !w) return;
    if (const std::shared_ptr<ReceiveParse> rp = net->GetReceive()) ItemControl::NetGetItem(*rp, {});
    // Preview and confirmation are answered under the same message number. A handler left
    // registered would treat the next preview's answer as a finished rebirth.
    net->RemoveEvent(Rebirth::SM_ITEM_RESULT, eng::Handler(this, &RebirthLook::ClickOkBack));
    gameObject()->SetActive(false);
    // Returns the window to its empty state but leaves the show pointers set, which the two resets
    // below still need.
    w->ShowAdd();
    if (w->rebirthType == Rebirth::RebirthType::Equip && w->showItemData) ResetEquip(*w->showItemData);
    if (w->rebirthType == Rebirth::RebirthType::Hero && w->showHeroData) ResetHero(*w->showHeroData);
    if (w->rebirthType != Rebirth::RebirthType::Pet) {
        // Never below 0: the server decided the player could pay.
        const int32_t cost = std::min(w->Cost(), DevozazTools::GetRes(ResType::Money));
        // With a cost of 200 and only 150 held, 150 is deducted and the display ends at 0.
        DevozazTools::ChangeRes(ResType::Money, -cost, false);
    }
}

void RebirthLook::ResetEquip(ItemData& piece) const {
    PlayerData* player = NetData::playerData.get();
    piece.SetStrengthLv(0);
    piece.star = 0;
    // Called after level and star are zeroed, so that it works on the reset piece.
    ValueToolAttr::GetEquipPower(piece);
    if (!player) return;
    // The bonds first, as an equipment star-up does: the wearer's attributes read them.
    player->RefreshCombination();
    if (piece.heroTempID != 0)
        if (const std::shared_ptr<HeroData> wearer = player->GetHero(piece.heroTempID)) wearer->RefreshAttr();
    // If the equipment window exists and has a piece in focus, it is redrawn, since it may be
    // showing the old values.
    if (GameUIEquipMake* make = GameUIEquipMake::instance())
        if (GameUIEquipMake_Hero* hero = make->rootHero.Get())
            if (One_EquipMake_Equip* focus = hero->focus.Get()) focus->Refresh();
    // Comes last, once the bonds and the wearer's attributes are up to date.
    player->RefreshPower();
}

// Changes the local hero only; the returned items were already booked by ClickOkBack. Without
// player data the hero itself is still brought up to date, and just the player-wide refreshes are
// left out.
void RebirthLook::ResetHero(HeroData& hero) const {
    PlayerData* player = NetData::playerData.get();
    hero.level = 1;
    hero.star = 1;
    hero.wakeLv = 0;
    hero.exp = 0;
    // Level 1's experience cap, then every hero's bonds and attributes, as a star-up does.
    hero.RefreshExp();
    hero.RefreshAttr();
    if (!player) return;
    player->RefreshCombination();
    player->RefreshHeroListAttr();
    player->RefreshPower();
}

// Only hides the preview. The selection stays, so the same candidate can be previewed again at
// once.
void RebirthLook::ClickClose() { gameObject()->SetActive(false); }
void RebirthLook::ClickQuit() { gameObject()->SetActive(false); }

} // namespace Devozaz
