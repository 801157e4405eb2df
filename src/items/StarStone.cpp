// The star-stone window: opening and closing, the hero list, the tabs, the gem list, the inlay
// and removal request with its confirmation, and the reload of the bag's gems.
#include "src/items/StarStone.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/ScrollHelpers.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/HeroCells.h"
#include "src/items/InlayItemView.h"
#include "src/items/ItemControl.h"
#include "src/items/StarMake.h"
#include "src/items/StarView.h"
#include "src/items/WindowParts.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// Bytes of one entry of the bag list 21000.
constexpr int32_t BagEntryBytes = 10;

PlayerData* Player() { return NetData::playerData.get(); }

// Gives the place of the first tab that is on, or 0 when none is, so an empty row also reads as
// its first tab. A row of off, off, on gives 2.
int32_t FirstOn(const std::vector<eng::Ref<eng::ui::Toggle>>& tabs) {
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] && tabs[i]->value()) return static_cast<int32_t>(i);
    return 0;
}

} // namespace

// Build leaves the root active, so the window hides itself here and waits for ButtonOpen to show
// it.
void StarStone::Start() {
    hasUIBlack(true);
    RootShow(false);
}

// The order matters. The tabs are set first because updateRightList and UpdateView work from them,
// and UpdateHeroList has to fill the hero cells before SelectHero goes through those cells to mark
// the chosen one.
void StarStone::ButtonOpen() {
    StarStone* w = instance();
    if (!w) {
        eng::Log::Warning("no star-stone window to open");
        return;
    }
    itemui::LoadBack({w->back, w->back2}, BACK);
    StarStoneManager::instance().Init();
    w->RootShow(true);
    w->CameraToggle(false);
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    w->SetTab(w->leftCheckList, StarStoneIni::TAB_INLAY);
    w->SetTab(w->rightCheckList, StarStoneIni::ALL);
    // The place of the tab is cast straight to StoneType, so the kind tabs must stand in the order
    // of the enum's values.
    w->stoneType = static_cast<StarStoneIni::StoneType>(w->GetRightFocusToggle());
    w->updateRightList();
    w->UpdateView();
    w->UpdateStarLabel();
    w->UpdateHeroList();
    if (PlayerData* p = Player()) SelectHero(p->heroData);
}

// Takes back what ButtonOpen did: the BACK picture is cleared, the root hidden and the camera
// toggled back. The gem cells in list are kept, and updateRightList fills them again at the next
// opening.
void StarStone::ButtonClose() {
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    if (StarView* v = starView.Get()) v->FreeStar();
    if (StarMake* m = starMake.Get()) m->Close();
    RootShow(false);
    CameraToggle(true);
}

void StarStone::ClearData() {
    // At once: a reopening in the same frame makes its cells under the same names.
    for (const eng::Ref<eng::GameObject>& cell : list)
        if (cell) eng::Object::DestroyImmediate(cell.Get());
    list.clear();
}

// An index outside the row, or one whose tab is missing, leaves the row as it was. The methods
// that call this refresh the view or the gem list themselves afterwards.
void StarStone::SetTab(std::vector<eng::Ref<eng::ui::Toggle>>& tabs, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= tabs.size() || !tabs[static_cast<size_t>(index)]) return;
    tabs[static_cast<size_t>(index)]->Set(true, false);
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] && static_cast<int32_t>(i) != index) tabs[i]->Set(false, false);
}

int32_t StarStone::GetLeftFocusToggle() const { return FirstOn(leftCheckList); }
int32_t StarStone::GetRightFocusToggle() const { return FirstOn(rightCheckList); }

// The current hero is shown apart in MyHero and is therefore left out of the grid. Ids that
// GetHero does not resolve are skipped, so the grid has no blank cell for them.
void StarStone::UpdateHeroList() {
    PlayerData* p = Player();
    if (!p) return;
    std::vector<std::any> others;
    for (int32_t rid : p->GetHaveHeroList(p->unitNormal, 0, true)) {
        std::shared_ptr<HeroData> h = p->GetHero(rid);
        if (!h) continue;
        if (h == p->heroData) continue;
        others.emplace_back(h);
    }
    if (HeroIcon* mine = MyHero.Get(); mine && p->heroData) {
        mine->Fill(p->heroData);
        mine->SetIsSelect(true);
    }
    DevozazToolsUi::FillGrid(heroGrid.Get(), &others, heroIcon.Get(), 0);
    // Cells are named by their place, as the gem cells are.
    if (eng::GameObject* grid = heroGrid.Get())
        for (int32_t i = 0; i < grid->ChildCount(); ++i) grid->GetChild(i)->SetName(std::to_string(i));
}

// Choosing a hero also brings the inlay tab forward. The cells are collected anew at each call, so
// cells the grid received since the last one are included, and MyHero is added because it lies
// outside the grid.
void StarStone::SelectHero(const std::shared_ptr<HeroData>& focusHero) {
    StarStone* w = instance();
    if (!w || !focusHero) return;
    if (StarView* v = w->starView.Get()) v->SelectHero(focusHero);
    w->SetTab(w->leftCheckList, StarStoneIni::TAB_INLAY);
    w->UpdateView();
    w->tHeroList.clear();
    if (eng::GameObject* grid = w->heroGrid.Get())
        for (int32_t i = 0; i < grid->ChildCount(); ++i)
            if (auto* cell = grid->GetChild(i)->GetComponent<HeroIcon>()) w->tHeroList.emplace_back(cell);
    if (w->MyHero) w->tHeroList.push_back(w->MyHero);
    // The comparison is between shared pointers, not ids: a cell is marked when it holds the very
    // same HeroData object as focusHero.
    for (const eng::Ref<HeroIcon>& cell : w->tHeroList)
        if (cell) cell->SetIsSelect(cell->heroData == focusHero);
}

void StarStone::OnTabsChange() { UpdateView(); }

void StarStone::OnRightTab() {
    stoneType = static_cast<StarStoneIni::StoneType>(GetRightFocusToggle());
    updateRightList();
}

void StarStone::onHelpClick() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(HelpTitleText), DevozazTools::GetLanguage(HelpText), nullptr);
}

// Shows one of the two panels and closes the other, by the left tab. Any tab other than TAB_INLAY
// counts as the synthesis.
void StarStone::UpdateView() {
    StarMake* m = starMake.Get();
    StarView* v = starView.Get();
    if (GetLeftFocusToggle() != StarStoneIni::TAB_INLAY) {
        if (m) m->Open();
        if (v) v->Close();
    } else {
        if (m) m->Close();
        if (v) v->Open();
    }
}

// Cells are reused instead of remade. With 8 cells in list and 5 gems, cells 0 to 4 are filled and
// 5 to 7 switched off; with 12 gems, four more are made, named "8" to "11". If a cell cannot be
// made, the loop stops and the remaining gems have no cell.
void StarStone::updateRightList() {
    currentStarStoneList = StarStoneManager::GetItemAllList(stoneType, 0);
    eng::GameObject* grid = stoneGrid.Get();
    if (!grid) return;
    const size_t n = currentStarStoneList.size();
    for (size_t i = 0; i < n; ++i) {
        if (i == list.size()) {
            eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(CellTemplate, stoneGrid);
            if (!copy) break;
            copy->SetName(std::to_string(i));
            copy->transform().SetLocalPosition({});
            copy->transform().SetLocalEulerAngles({});
            copy->transform().SetLocalScale(eng::Vec3::One());
            list.push_back(copy);
        }
        list[i]->SetActive(true);
        if (auto* cell = list[i]->GetComponent<StarItemView>()) cell->Fill(currentStarStoneList[i]);
    }
    for (size_t i = n; i < list.size(); ++i)
        if (list[i]) list[i]->SetActive(false);
    if (eng::ui::ScrollView* view = stoneScrollView.Get())
        if (eng::ui::ScrollBar* bar = view->verticalScrollBar.Get()) bar->SetValue(0);
    if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
    if (ScrollAutoHide* hide = autoHide.Get()) hide->Init(list, static_cast<int32_t>(n));
}

// Shows "0" both when there is no player data and when the player holds no luck stone.
void StarStone::UpdateStarLabel() {
    PlayerData* p = Player();
    std::shared_ptr<ItemData> luck = p ? p->GetItemByRid(StarStoneManager::LuckStoneId()) : nullptr;
    if (starMoneyLabel) starMoneyLabel->SetText(luck ? std::to_string(luck->num) : "0");
}

// The left tab decides where a tapped gem goes. On the synthesis tab the chosen gems must share
// one level: with a level 3 gem chosen first, a level 4 gem is refused with a message. Deselecting
// skips that test. On the inlay tab isSelect plays no part.
void StarStone::SelectStone(const std::shared_ptr<ItemData>& itemData, bool isSelect) {
    if (!itemData) return;
    if (GetLeftFocusToggle() != StarStoneIni::TAB_INLAY) {
        if (isSelect && !itemlist.empty()) {
            // itemlist holds template ids, not items, so a temporary ItemData is built from the
            // first id just to learn its level.
            const ItemData first(0, itemlist.front(), 0);
            if (first.stoneLv != itemData->stoneLv) {
                DevozazTools::ShowHead(LevelRefusedText, true);
                return;
            }
        }
        if (StarMake* m = starMake.Get()) m->SelectStoneItem(itemData, isSelect);
        return;
    }
    if (StarView* v = starView.Get()) v->Inlay(nowHeroData, itemData);
}

void StarStone::SendStar(const std::shared_ptr<HeroData>&, int32_t starIndex, bool mosaic, const std::shared_ptr<ItemData>& gem) {
    StarStone* w = instance();
    // The request names the shown hero; without the window there is no shown hero.
    if (!w || !w->nowHeroData) return;
    // The confirmation handler works from these three fields, since it does not read the slot or
    // the direction from the reply; they must be set before sending.
    w->tempItem = gem;
    w->_starIndex = starIndex;
    w->_mosaic = mosaic;
    SendPackage p(StarStoneIni::CM_PROTOCOL_STAR);
    p.addInt(w->nowHeroData->rid);
    // Slots count from 0 here and from 1 in the message, so slot 0 is sent as 1.
    p.addByte(static_cast<uint8_t>(starIndex + 1));
    p.addByte(mosaic ? 1 : 0);
    // The gem's id is part of the message only for an inlay; a removal ends after the flag byte.
    if (mosaic) p.addInt(gem ? gem->rid : 0);
    p.Send(StarStoneIni::SM_ITEM_INFO, eng::Handler(w, &StarStone::Net21001_ADD_CallBack), eng::Handler(w, &StarStone::Net21001_Refused), true);
}

// Applies the request that SendStar stored. The hero's stoneList and the bag change first, then
// the gem list is redrawn from the bag and the attributes and power are refreshed.
void StarStone::Net21001_ADD_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(StarStoneIni::SM_ITEM_INFO, eng::Handler(this, &StarStone::Net21001_ADD_CallBack));
    PlayerData* p = Player();
    HeroData* hero = nowHeroData.get();
    StarView* view = starView.Get();
    if (!p || !hero) return;
    if (_mosaic) {
        if (tempItem) {
            hero->stoneList.Set(_starIndex, tempItem->rid);
            if (view) view->AddSucceed(_starIndex, nowHeroData, tempItem);
            // One gem leaves the bag, found by its template id.
            DevozazTools::DeleteItemNumByTempID(tempItem->rid, 1);
        }
    } else {
        hero->stoneList.Erase(_starIndex);
        if (view) {
            view->SubSucceed(_starIndex);
            view->RefreshTip(*hero);
        }
        if (rp) {
            // The first byte is read only to reach the fields behind it. Here the count comes
            // before the template id, unlike in the bag list. The count is a new total, not a
            // difference: a held stack of 2 with a reply of 3 becomes 3. A gem the bag lacks is
            // added with 1.
            rp->getByte();
            const int32_t id = rp->getInt();
            const int16_t count = rp->getShort();
            const int32_t rid = rp->getInt();
            if (std::shared_ptr<ItemData> held = p->GetItemByFid(id)) held->num = count;
            else ItemControl::AddItem(id, rid, 1, false);
        }
    }
    updateRightList();
    hero->RefreshAttr();
    p->RefreshPower();
}

// A refused inlay has nothing to take back, because the hero's stones and the bag are changed for
// it only in Net21001_ADD_CallBack.
void StarStone::Net21001_Refused(const eng::Objs&) {
    // A refused removal: the slot shows its gem again and the count its tap raised is taken back.
    if (_mosaic) return;
    if (StarView* view = starView.Get())
        for (const eng::Ref<InlayItemView>& slot : view->inlayList)
            if (InlayItemView* s = slot.Get(); s && s->index == _starIndex) s->FillData(s->_heroData, s->_openLevel, s->_gemType);
    DevozazTools::DeleteItemNumByItemBase(tempItem, 1);
    updateRightList();
}

void StarStone::GetBagInfo() {
    SendPackage(CM_ITEM_LIST).Send(SM_ITEM_LIST, eng::Handler(&StarStone::RefrehsBagInfo), true);
}

// Static, so the bag can be reloaded without the window; only the redrawing at the end needs an
// instance.
void StarStone::RefrehsBagInfo(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_ITEM_LIST, eng::Handler(&StarStone::RefrehsBagInfo));
    PlayerData* p = Player();
    if (!rp || !p) return;
    int32_t n = 0;
    try {
        const int16_t declared = rp->getShort();
        // A count of zero or less means an empty list, which is no error: the old gems are cleared
        // and none are added. A positive count is checked against the entry size, 4 + 4 + 2 = 10
        // bytes.
        n = declared > 0 ? rp->CheckCount(declared, BagEntryBytes) : 0;
    } catch (const FrameReadError& e) {
        // A list the body cannot hold changes nothing: the gems the bag has stay.
        eng::Log::Error(std::string("star-stone bag list refused: ") + e.what());
        return;
    }
    // Clearing waits until the count has been accepted, because the old gems cannot be brought
    // back afterwards.
    p->CleanBagStarStone();
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = rp->getInt();
        const int32_t rid = rp->getInt();
        const int16_t count = rp->getShort();
        // The test comes after all three reads, so a skipped entry still leaves the reader at the
        // start of the next one.
        if (rid == 0) continue;
        // An id the bag still holds gets its count replaced, not added to.
        if (std::shared_ptr<ItemData> held = p->GetItemByFid(id)) held->num = count;
        else ItemControl::AddItem(id, rid, count, false);
    }
    ItemControl::GetItemInfo();
    if (StarStone* w = instance()) {
        w->updateRightList();
        w->UpdateStarLabel();
    }
}

} // namespace Devozaz
