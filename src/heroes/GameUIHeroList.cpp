/*
 * Lists the player's heroes in two grids, owned and not owned, filtered by country, and recruits a
 * hero once enough of its parts are held. Opening the window or switching a toggle leads to
 * RefreshList, which sorts the ids and has FillGrid hand each hero to a reused cell. A click on a
 * cell goes to the window's ButtonSelect, where state and ownership decide which screen comes
 * next. Recruiting sends a request from the cell; its acknowledgement marks the hero as owned,
 * removes the parts and refills the lists.
 */
#include "src/heroes/GameUIHeroList.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/SaveManager.h"
#include "src/campaign/QuestControl.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/GameUILookHero.h"
#include "src/heroes/HeroResult.h"
#include "src/heroes/HeroTrialPanel.h"
#include "src/heroes/PetPanelParts.h"
#include "src/items/StarStone.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// An empty reference is skipped, so a cell or window may lack any of these objects.
void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

} // namespace

void One_HeroList::Init(std::shared_ptr<HeroData> hd) {
    data = std::move(hd);
    Refresh();
}

// Cells are reused for other heroes, so each path sets all four objects, buttonGet, rootInfo,
// black and rootFight, on or off. One left out would keep the previous hero's state.
void One_HeroList::Refresh() {
    const PlayerData* player = NetData::playerData.get();
    if (!data || !player) return;
    if (head) head->InitHeroData(data);
    if (oc) {
        oc->SetSpriteName(DevozazTools::GetCountrySpriteName(data->country));
        oc->MakePixelPerfect();
    }
    if (star) star->Init(data->star);
    if (data->have) {
        Show(buttonGet, false);
        Show(rootInfo, false);
        Show(black, false);
        Show(rootFight, true);
        if (fightNum) fightNum->SetText(std::to_string(data->fightNum));
        return;
    }
    // Quality counts from 1 and the table from 0: quality 3 reads needPart[2]. Quality 0 is raised
    // to the first entry, and a quality past the table needs 0 parts.
    const size_t q = static_cast<size_t>(std::max(0, static_cast<int32_t>(data->quality) - 1));
    havePart = q < HeroBase::needPart.size() ? HeroBase::needPart[q] : 0;
    const std::shared_ptr<ItemData> part = player->GetItemByRid(data->partID);
    const int32_t held = part ? part->num : 0;
    // The item itself must be there, so a need of 0 without any part in the bag is still not
    // ready.
    const bool ready = part && held >= havePart;
    Show(buttonGet, ready);
    Show(rootInfo, !ready);
    Show(black, !ready);
    Show(rootFight, false);
    if (ready) return;
    if (info) info->SetText("[FE6464]" + std::to_string(held) + "/" + std::to_string(havePart));
    // Holding 12 of 30 parts fills 0.4 of the bar. The test avoids dividing by a need of 0.
    if (bar) bar->SetFillAmount(havePart > 0 ? static_cast<float>(held) / static_cast<float>(havePart) : 0.0f);
}

// Refresh shows this button only when enough parts are held. The request carries just the hero's
// id, and nothing changes locally until the acknowledgement arrives.
void One_HeroList::ButtonGet() {
    GameUIHeroList* w = GameUIHeroList::instance();
    if (!data || !w) return;
    SaveManager::AnalyticsDayEvent("recruitHero");
    w->focus = eng::Ref<One_HeroList>(this);
    SendPackage p(GameUIHeroList::CM_HERO_STAR);
    p.addInt(data->rid);
    p.Send(GameUIHeroList::SM_ACK, eng::Handler(this, &One_HeroList::Net30001_CallBack), true);
}

void One_HeroList::Net30001_CallBack(const eng::Objs&) {
    // The handler is built from the same object and method as in ButtonGet, which is how the
    // registration is matched.
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(GameUIHeroList::SM_ACK, eng::Handler(this, &One_HeroList::Net30001_CallBack));
    const PlayerData* player = NetData::playerData.get();
    if (!data || !player) return;
    // The cell is rebuilt below; what the rest needs is kept here.
    const std::shared_ptr<HeroData> hero = player->GetHero(data->rid);
    if (!hero) return;
    const int32_t need = havePart;
    hero->have = true;
    DevozazTools::DeleteItemNumByTempID(hero->partID, need);
    // Ownership and part count have to be updated before this, as RefreshList sorts by the one and
    // the cells display the other. The recruited hero changes grids, so this cell may now hold a
    // different hero; from here on only the local copy is used.
    if (GameUIHeroList* w = GameUIHeroList::instance()) w->RefreshCurToggle();
    QuestControl::SetQuest(QuestionFinishType::HeroNum);
    QuestControl::SetQuest(QuestionFinishType::GetHero);
    QuestControl::SetQuest(QuestionFinishType::GetHeroMore);
    HeroResult::Show(hero->rid, false, 0, nullptr);
    GameUIHero::CheckUpHero();
    if (HeroTrialPanel* trial = HeroTrialPanel::instance(); trial && trial->IsShow()) trial->RefreshUI();
}

void One_HeroList::OnMessage(std::string_view name, const std::any&) {
    if (name != "OnClick") return;
    if (GameUIHeroList* w = GameUIHeroList::instance()) w->ButtonSelect(data);
}

// The window starts hidden and is shown by ButtonOpen.
void GameUIHeroList::Start() {
    hasUIBlack(true);
    RootShow(false);
}

void GameUIHeroList::ButtonOpen() {
    GameUIHeroList* w = instance();
    if (!w) {
        eng::Log::Warning("no hero collection to open");
        return;
    }
    w->RootShow(true);
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    w->InitToggle();
    DevozazToolsUi::PlayAnimator_Position_UpDown(w->gameObject());
}

// A state other than 0 makes ButtonSelect pass the chosen hero to StarStone. It is set before
// opening, and without a window the call below just logs the warning.
void GameUIHeroList::ButtonOpen(int32_t s) {
    if (GameUIHeroList* w = instance()) w->state = s;
    ButtonOpen();
}

// Starts on the first toggle. If it is already on, the list is refilled directly with country 0,
// meaning all; otherwise switching it on leaves the refill to ButtonToggle.
void GameUIHeroList::InitToggle() {
    if (checkList.empty() || !checkList[0]) return;
    if (checkList[0]->value()) RefreshList(0);
    else checkList[0]->Set(true);
}

// The toggle's object name is the country id, so "3" lists country 3 and a name that is no number
// lists all. Calls for a toggle going off are ignored, so a switch fills the list once.
void GameUIHeroList::ButtonToggle(bool value, eng::GameObject* toggle) {
    if (!value || !toggle) return;
    RefreshList(pets::ParseId(toggle->name()).value_or(0));
}

std::string GameUIHeroList::GetFocusToggle() const {
    for (const eng::Ref<eng::ui::Toggle>& t : checkList)
        if (t && t->value()) return t->gameObject()->name();
    return "0";
}

// Refills with the filter now chosen, or with all countries when no toggle is on.
void GameUIHeroList::RefreshCurToggle() { RefreshList(pets::ParseId(GetFocusToggle()).value_or(0)); }

void GameUIHeroList::RefreshList(int32_t country) {
    const PlayerData* player = NetData::playerData.get();
    if (!player) return;
    std::vector<int32_t> have, noHave;
    for (const auto& [rid, hero] : player->heroList) {
        if (!hero) continue;
        if (country != 0 && static_cast<int32_t>(hero->country) != country) continue;
        // Of the main heroes and their suits only the player's own id is listed; the others appear
        // in neither grid.
        const bool kept = rid == player->rid() || (!HeroBase::IsMainHero(rid) && !HeroBase::IsMainHeroSuit(rid));
        if (kept) (hero->have ? have : noHave).push_back(rid);
    }
    DevozazTools::SortList(have);
    DevozazTools::SortList(noHave);
    // Moves heroes that can be recruited to the front and keeps the sorted order within both
    // groups, so it has to follow the sort. Sorted 7, 3, 9, 5 with 9 and 5 recruitable becomes 9,
    // 5, 7, 3.
    std::stable_partition(noHave.begin(), noHave.end(), [](int32_t rid) { return GameUIHero::HeroCanHave(rid); });
    FillGrid(have, haveGrid.Get(), haveList);
    FillGrid(noHave, noHaveGrid.Get(), noHaveList);
    Show(line, !noHave.empty());
    // The grids are arranged first, then the table, and the scroll position last, once the content
    // has its new size. Every refill thus returns the view to its start.
    for (eng::GameObject* grid : {haveGrid.Get(), noHaveGrid.Get()})
        if (auto* layout = grid ? grid->GetComponent<eng::ui::Grid>() : nullptr) layout->Reposition();
    if (table) table->Reposition();
    if (scroll) scroll->ResetPosition();
}

// Cells are kept between calls and only added when too few exist. For 9 ids and 12 cells, cells 0
// to 8 are filled and 9 to 11 hidden.
void GameUIHeroList::FillGrid(const std::vector<int32_t>& ids, eng::GameObject* grid, std::vector<eng::Ref<eng::GameObject>>& cells) {
    const PlayerData* player = NetData::playerData.get();
    if (!grid || !player) return;
    for (size_t i = 0; i < ids.size(); ++i) {
        // A slot whose object is gone gets a new cell in the same place.
        if (i >= cells.size() || !cells[i]) {
            eng::Ref<eng::GameObject> made = eng::Templates::Instantiate(CellTemplate, grid->Self());
            if (!made) return;
            made->transform().SetLocalPosition({});
            made->transform().SetLocalEulerAngles({});
            made->transform().SetLocalScale(eng::Vec3::One());
            if (i < cells.size()) cells[i] = made;
            else cells.push_back(made);
        }
        eng::GameObject* cell = cells[i].Get();
        cell->SetName(std::to_string(i));
        cell->SetActive(true);
        if (auto* c = cell->GetComponent<One_HeroList>()) c->Init(player->GetHero(ids[i]));
    }
    for (size_t i = ids.size(); i < cells.size(); ++i) Show(cells[i], false);
}

// A hero not yet owned opens its view with this list still behind it; the other two paths close
// the list first.
void GameUIHeroList::ButtonSelect(const std::shared_ptr<HeroData>& data) {
    if (!data) return;
    if (state != 0) {
        ButtonClose();
        StarStone::SelectHero(data);
    } else if (!data->have) {
        GameUILookHero::ButtonOpen(data);
    } else {
        ButtonClose();
        GameUIHero::ButtonOpen(data, 0);
    }
}

void GameUIHeroList::ButtonClose() {
    RootShow(false);
    // The hero screen may be open underneath, and its own list has to take in heroes recruited
    // here.
    if (GameUIHero* screen = GameUIHero::instance(); screen && screen->IsShow()) screen->RefreshList();
}

// Destroys the objects and empties both lists, so the next FillGrid starts from new cells.
void GameUIHeroList::ClearData() {
    for (auto* cells : {&haveList, &noHaveList}) {
        for (eng::Ref<eng::GameObject>& c : *cells)
            if (c) eng::Object::Destroy(c.Get());
        cells->clear();
    }
}

} // namespace Devozaz
