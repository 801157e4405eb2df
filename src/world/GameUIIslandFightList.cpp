/*
 * Shows the teams on one island in pages that slide sideways, and places a team of the player's
 * there. Opening stores the island, draws an empty list and, unless it is a monster island, asks
 * for the teams; the answer replaces dataList and Init redraws. Only the shown page and its
 * neighbours are filled, so a slide finds its target ready and calls Init at its end. A placed
 * team is recorded locally on the acknowledgement, then the list is opened anew.
 */
#include "src/world/GameUIIslandFightList.h"

#include <any>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/world/GameUIIsland.h"
#include "src/world/GameUIIslandInfo.h"
#include "src/world/WorldUi.h"

namespace Devozaz {
namespace {

// Least bytes of one 24045 entry, for the count check.
constexpr int32_t TeamBytes = 2 + 4 + 2 + 4 + 1 + 1 + 1 + 4;

void SetText(eng::GameObject* o, const char* path, const std::string& text) {
    eng::GameObject* c = o ? o->FindChild(path) : nullptr;
    if (auto* l = c ? c->GetComponent<eng::ui::Label>() : nullptr) l->SetText(text);
}

std::vector<std::shared_ptr<ShowData>> ReadTeams(ReceiveParse& rp) {
    std::vector<std::shared_ptr<ShowData>> teams;
    // The count is checked against 19 bytes an entry, which allows 2 for the name's length and
    // nothing for its letters.
    for (int32_t n = rp.CheckCount(rp.getShort(), TeamBytes); n > 0; --n) {
        const int16_t guild = rp.getShort();
        const int32_t player = rp.getInt();
        std::string name = rp.getString();
        const int32_t rid = rp.getInt();
        // The three bytes must be read in this order. Declarators are evaluated left to right,
        // which the same calls as constructor arguments wouldn't promise.
        const uint8_t lv = rp.getByte(), star = rp.getByte(), wake = rp.getByte();
        const int32_t power = rp.getInt();
        auto s = std::make_shared<ShowData>(player, rid, lv, 0, std::move(name), star, wake, nullptr);
        s->unit = std::vector<std::shared_ptr<HeroData>>{std::make_shared<HeroData>(rid, lv, star, 0, wake)};
        s->allPower = power;
        s->guildID = guild;
        teams.push_back(std::move(s));
    }
    return teams;
}

} // namespace

void GameUIIslandFightList::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
}

void GameUIIslandFightList::Start() { RootShow(false); }

bool GameUIIslandFightList::IsShow() {
    const GameUIIslandFightList* w = instance();
    return w && w->gameObject()->activeSelf();
}

void GameUIIslandFightList::ButtonOpen() {
    if (GameUIIslandFightList* w = instance()) ButtonOpen(w->data, false);
}

void GameUIIslandFightList::ButtonOpen(std::shared_ptr<IslandData> island, bool monster) {
    GameUIIslandFightList* w = instance();
    if (!w || !island) {
        eng::Log::Warning("no island team list to open");
        return;
    }
    w->data = std::move(island);
    w->isMonster = monster;
    // Old teams and page go before Init draws, so the last island's teams don't show while the
    // answer is on its way. A monster island sends no request and stays at an empty page 1/1.
    w->dataList.clear();
    w->page = 0;
    w->RootShow(true);
    w->Init();
    if (w->isMonster) return;
    SendPackage p(CM_ISLAND_TEAMS);
    p.addInt(w->data->id);
    p.Send(SM_ISLAND_TEAMS, eng::Handler(w, &GameUIIslandFightList::Net24045_CallBack), true);
}

void GameUIIslandFightList::Net24045_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_ISLAND_TEAMS, eng::Handler(this, &GameUIIslandFightList::Net24045_CallBack));
    if (!rp) return;
    try {
        // Read into a local first, so a frame that fails midway leaves the list on show untouched.
        std::vector<std::shared_ptr<ShowData>> teams = ReadTeams(*rp);
        dataList = std::move(teams);
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("message 24045: ") + e.what());
        return;
    }
    Init();
}

int32_t GameUIIslandFightList::PageCount() const {
    const int32_t n = static_cast<int32_t>(dataList.size());
    // A part page counts as a whole and an empty list still has one page: 0, 7 and 10 teams give
    // 1, 23 give 3.
    return std::max(1, n / PageCells + (n % PageCells != 0 ? 1 : 0));
}

// Redraws everything from page and dataList, and also ends a slide: clearing isPlay lets Slide
// work again. The grid is put at -page * 1400, so page 2 stands at -2800.
void GameUIIslandFightList::Init() {
    isPlay = false;
    if (title) title->SetText(DevozazTools::GetLanguage(-40713));
    if (num) num->SetText(std::to_string(dataList.size()));
    const int32_t pages = PageCount();
    if (pageLabel) pageLabel->SetText(std::to_string(page + 1) + "/" + std::to_string(pages));
    RefreshList();
    if (buttonLeft) buttonLeft->SetActive(page > 0);
    if (buttonRight) buttonRight->SetActive(page < pages - 1);
    if (grid) grid->gameObject()->transform().SetLocalPosition({-static_cast<float>(page) * CellWidth, 0, 0});
}

void GameUIIslandFightList::RefreshList() {
    if (!grid || !one) return;
    const int32_t pages = PageCount();
    for (int32_t p = 0; p < pages; ++p) {
        const bool near = p >= page - 1 && p <= page + 1;
        // On page 3 the pages 2 to 4 are filled and shown. A farther page is switched off if it
        // was made before, but isn't made just to be hidden.
        if (!near && p >= static_cast<int32_t>(list.size())) continue;
        eng::Ref<eng::GameObject> made = DevozazToolsUi::GetGameObjectFromList(p, one.Get(), grid->gameObject(), list);
        if (!made) continue;
        made->SetActive(near);
        if (near) FillPage(*made, p);
    }
    // Pages made for a longer list are kept for reuse, so those past the new end are hidden.
    for (size_t p = static_cast<size_t>(pages); p < list.size(); ++p)
        if (list[p]) list[p]->SetActive(false);
    grid->Reposition();
}

void GameUIIslandFightList::FillPage(eng::GameObject& pageObject, int32_t p) {
    const PlayerData* player = NetData::playerData.get();
    for (int32_t k = 0; k < PageCells; ++k) {
        eng::GameObject* cell = pageObject.FindChild(std::to_string(k));
        if (!cell) continue;
        // Page 2, cell 3 is entry 23 and carries the number 24. Cells past the last team are
        // hidden, since a reused page may still show one there.
        const size_t at = static_cast<size_t>(PageCells * p + k);
        if (at >= dataList.size() || !dataList[at]) {
            cell->SetActive(false);
            continue;
        }
        const ShowData& team = *dataList[at];
        cell->SetActive(true);
        SetText(cell, "Title/Name", (player && team.name == player->name ? "[00FF00]" : "") + team.name);
        SetText(cell, "Title/Num", std::to_string(at + 1));
        SetText(cell, "FightNum", std::to_string(team.allPower));
        std::shared_ptr<HeroData> hero = team.unit && !team.unit->empty() ? team.unit->front() : nullptr;
        if (eng::GameObject* h = cell->FindChild("Head"))
            if (auto* head = h->GetComponent<One_Head>()) head->InitHeroData(hero);
        if (eng::GameObject* s = cell->FindChild("Head/Star"))
            if (auto* star = s->GetComponent<One_Star>()) star->Init(hero ? hero->star : 0);
    }
}

// isPlay holds off further clicks until Init. page changes before the move starts, so the tween
// already aims at the new page: from 1 to 2 the grid goes from -1400 to -2800.
void GameUIIslandFightList::Slide(int32_t step) {
    if (isPlay || !grid) return;
    const int32_t next = page + step;
    if (next < 0 || next >= PageCount()) return;
    isPlay = true;
    eng::GameObject* g = grid->gameObject();
    g->transform().SetLocalPosition({-static_cast<float>(page) * CellWidth, 0, 0});
    page = next;
    eng::Ref<GameUIIslandFightList> self(this);
    eng::Tween::MoveTo(g, {-static_cast<float>(page) * CellWidth, 0, 0}, 0.5f).Local().OnComplete([self] {
        if (GameUIIslandFightList* w = self.Get()) w->Init();
    });
}

void GameUIIslandFightList::ButtonLeft() { Slide(-1); }

void GameUIIslandFightList::ButtonRight() { Slide(1); }

// ---- placing a team

void GameUIIslandFightList::ButtonFight() {
    if (!data) return;
    eng::Ref<GameUIIslandFightList> self(this);
    GameUIFightChange::ButtonOpen(
        BattleType::FightIsland, {},
        [self](std::vector<int32_t>& newList, const eng::Objs& objs) {
            if (GameUIIslandFightList* w = self.Get()) w->ButtonFight_CallBack(newList, objs);
        },
        {std::any(data)});
}

void GameUIIslandFightList::ButtonFight_CallBack(std::vector<int32_t>& newList, const eng::Objs&) {
    if (!data) return;
    // The acknowledgement handler builds the team from saveList, so the ids are kept until then.
    // They are sent after the island id, with no count before them.
    saveList = newList;
    SendPackage p(CM_ISLAND_PLACE);
    p.addInt(data->id);
    for (int32_t hero : newList) p.addInt(hero);
    p.Send(SM_ACK, eng::Handler(this, &GameUIIslandFightList::Net30001_14041CallBack), true);
}

void GameUIIslandFightList::Net30001_14041CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_ACK, eng::Handler(this, &GameUIIslandFightList::Net30001_14041CallBack));
    PlayerData* player = NetData::playerData.get();
    if (!data || !player) return;
    std::vector<std::shared_ptr<HeroData>> team;
    // An id of 0 is an empty place and becomes null, so the others keep their positions: 5, 0, 8
    // leaves the middle one null.
    for (int32_t id : saveList) team.push_back(id != 0 ? player->GetHero(id) : nullptr);
    // The local record changes before the card and the map redraw; opening the list again then
    // asks the server for the teams as they now stand.
    island::TeamPlaced(*data, worldui::MyGuild(), player->meetData ? player->meetData->name.value_or("") : std::string(), std::move(team));
    GameUIFightChange::ButtonClose();
    if (GameUIIslandInfo* card = GameUIIslandInfo::instance()) card->Init();
    if (GameUIIsland* map = GameUIIsland::instance()) map->InitCity();
    ButtonOpen(data, false);
}

void GameUIIslandFightList::ButtonClose() {
    // data stays, so the plain ButtonOpen can show the same island again; the page objects go, and
    // RefreshList makes new ones.
    RootShow(false);
    ClearData();
}

void GameUIIslandFightList::ClearData() {
    for (const eng::Ref<eng::GameObject>& p : list)
        if (p) eng::Object::Destroy(p.Get());
    list.clear();
}

} // namespace Devozaz
