// The two sub-panels of the main-island battle: the player's own teams with their revives, and
// the battle log.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/data/HeroData.h"
#include "src/data/TableRead.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/VIPPanel.h"
#include "src/world/GameUIGuildMainIsland.h"
#include "src/world/GameUIIsland.h"

namespace Devozaz {
namespace {

// A missing parent, node or label makes this a silent no-op, so RefreshList can fill cells without
// checking their layout first.
void SetText(eng::GameObject* parent, std::string_view path, const std::string& text) {
    if (eng::GameObject* o = parent ? parent->FindChild(path) : nullptr)
        if (auto* l = o->GetComponent<eng::ui::Label>()) l->SetText(text);
}

void Shown(eng::GameObject* parent, std::string_view path, bool on) {
    if (eng::GameObject* o = parent ? parent->FindChild(path) : nullptr) o->SetActive(on);
}

} // namespace

// ---- my teams

int32_t GameUIGuildMainIslandMyTeam::RevivePrice(int32_t lifeNum) {
    // The price list is indexed by revives already bought, and past its end the last price goes on
    // applying. With prices 10, 20, 50, a lifeNum of 0 costs 10, 2 costs 50 and 7 still costs 50.
    // A negative count is read as 0, and an empty list makes the price 0.
    const std::vector<int32_t> prices = TableRead::ConstantList(RevivePriceRow);
    if (prices.empty()) return 0;
    const size_t at = lifeNum < 0 ? 0 : static_cast<size_t>(lifeNum);
    return at < prices.size() ? prices[at] : prices.back();
}

void GameUIGuildMainIslandMyTeam::ButtonOpen(std::shared_ptr<IslandData> island, std::shared_ptr<GuildMainIslandData> side) {
    data = std::move(island);
    gmd = std::move(side);
    // Init draws at once from the data in hand, because the reply to this request goes to the sea
    // map's handler and not to this panel.
    ButtonOpen();
    // The sea map's handler refills the teams of the islands it knows.
    if (GameUIIsland* map = GameUIIsland::instance())
        SendPackage(CM_TEAMS).Send(SM_TEAMS, eng::Handler(map, &GameUIIsland::Net24042_CallBack), true);
    Init();
}

// Shows the panel with the island and side it already holds. It neither asks the server nor
// redraws, which the two-argument form does.
void GameUIGuildMainIslandMyTeam::ButtonOpen() { gameObject()->SetActive(true); }

void GameUIGuildMainIslandMyTeam::ButtonClose() { gameObject()->SetActive(false); }

void GameUIGuildMainIslandMyTeam::Init() {
    RefreshList();
    if (eng::ui::ScrollView* view = scroll.Get()) view->SetDragAmount(0, 0);
}

void GameUIGuildMainIslandMyTeam::RefreshList() {
    // The cells of the last refresh are handed in for reuse, and the list is stored back at the
    // end so that the next refresh finds any cells added here.
    std::vector<DevozazToolsUi::Node> cells(list.begin(), list.end());
    eng::GameObject* father = grid ? grid->gameObject() : nullptr;
    int32_t i = 0;
    if (data)
        for (const auto& [team, heroes] : data->myList) {
            eng::GameObject* cell = DevozazToolsUi::GetGameObjectFromList(i++, one.Get(), father, cells).Get();
            if (!cell) continue;
            cell->SetActive(true);
            // The name carries the team ID: ButtonLife parses it back to learn which team was
            // clicked, so it must stay a plain number.
            cell->SetName(std::to_string(team));
            eng::GameObject* heads = cell->FindChild("Grid");
            for (int k = 0; heads && k < heads->ChildCount(); ++k) {
                eng::GameObject* place = heads->GetChild(k);
                // A team with fewer heroes than the cell has places gives null for the rest, and
                // those places are hidden. Two heroes in three places leave the third one off.
                const std::shared_ptr<HeroData> hero = static_cast<size_t>(k) < heroes.size() ? heroes[static_cast<size_t>(k)] : nullptr;
                place->SetActive(hero != nullptr);
                if (!hero) continue;
                if (auto* head = place->GetComponent<One_Head>()) head->InitHeroData(hero);
                if (eng::GameObject* s = place->FindChild("Star"))
                    if (auto* star = s->GetComponent<One_Star>()) star->Init(hero->star);
            }
            if (auto* g = heads ? heads->GetComponent<eng::ui::Grid>() : nullptr) g->Reposition();
            SetText(cell, "TeamNum", DevozazTools::GetLanguage(-40852, {team}));
            const std::shared_ptr<IslandPeopleData> record = gmd ? gmd->Find(team) : nullptr;
            if (!record) continue;
            SetText(cell, "Fight", std::to_string(record->fightNum));
            Shown(cell, "Wait", record->isLife);
            Shown(cell, "Dead", !record->isLife);
            if (!record->isLife) SetText(cell, "Dead/Res/Label", "x" + std::to_string(RevivePrice(record->lifeNum)));
        }
    // Cells left over from a longer list are hidden, not destroyed, and stay in the list for later
    // use.
    for (size_t k = static_cast<size_t>(i); k < cells.size(); ++k)
        if (cells[k]) cells[k]->SetActive(false);
    list.assign(cells.begin(), cells.end());
    if (grid) grid->Reposition();
}

// Starts a revive for the team whose cell is passed in. A living team or an unknown one is
// ignored. The price is kept in pay and the record in pb, since the reply handler needs both and
// takes nothing from its arguments.
void GameUIGuildMainIslandMyTeam::ButtonLife(eng::GameObject* obj) {
    if (!obj || !gmd) return;
    const int32_t team = eng::ParseInt(obj->name()).value_or(0);
    std::shared_ptr<IslandPeopleData> record = gmd->Find(team);
    if (!record) return;
    pb = record;
    if (record->isLife) return;
    pay = RevivePrice(record->lifeNum);
    const int32_t money = DevozazTools::GetRes(ResType::Money);
    if (money < pay) {
        // The box may be answered after this panel is gone, so the callback holds a checked Ref in
        // place of a bare this.
        eng::Ref<GameUIGuildMainIslandMyTeam> self(this);
        // The text is given the missing amount, not the price: a price of 50 with 30 in hand gives
        // 20.
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40884, {pay - money}),
                                       [self](bool yes) {
                                           if (self) self->BuyOpen(yes);
                                       });
        // Nothing is sent on this path, and a yes only opens the VIP panel. The player has to
        // click revive again afterwards.
        return;
    }
    SendPackage pkg(CM_REVIVE);
    pkg.addInt(data ? data->id : 0);
    pkg.addInt(team);
    pkg.Send(SM_RIGHT, eng::Handler(this, &GameUIGuildMainIslandMyTeam::Net30001_CallBack), true);
}

void GameUIGuildMainIslandMyTeam::BuyOpen(bool b) {
    if (b) VIPPanel::ButtonOpen(false);
}

void GameUIGuildMainIslandMyTeam::Net30001_CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_RIGHT, eng::Handler(this, &GameUIGuildMainIslandMyTeam::Net30001_CallBack));
    // The client books the revive itself: it takes off the price remembered by ButtonLife, then
    // marks the record alive. Raising lifeNum moves the team one step along the price list, so its
    // next revive is priced from the new count. RefreshList comes last to draw these changes.
    DevozazTools::ChangeRes(ResType::Money, -pay, true);
    if (pb) {
        pb->isLife = true;
        ++pb->lifeNum;
    }
    RefreshList();
}

// ---- the battle log

void GameUIGuildMainIslandRecode::ButtonOpen() {
    gameObject()->SetActive(true);
    SendPackage(CM_RECODE).Send(SM_RECODE, eng::Handler(this, &GameUIGuildMainIslandRecode::Net22102_CallBack), true);
}

void GameUIGuildMainIslandRecode::ButtonClose() { gameObject()->SetActive(false); }

// The records are read and kept nowhere: the log shows nothing of them.
void GameUIGuildMainIslandRecode::Net22102_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_RECODE, eng::Handler(this, &GameUIGuildMainIslandRecode::Net22102_CallBack));
    if (!rp) return;
    try {
        // A reply that does not read throws FrameReadError. It is caught here and logged, so it
        // does not escape the network callback.
        island::ReadRecodes(*rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("main island: the battle log does not read: ") + e.what());
    }
}

} // namespace Devozaz
